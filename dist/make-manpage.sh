#!/usr/bin/env bash
# Makes a manual page with help2man from a program's --help and --version and the
# hand-written sections of an include file; writes PAGE and PAGE.gz.
#   make-manpage.sh PROGRAM INCLUDE PAGE [LANG]  (SOURCE_DATE_EPOCH dates the page)
# With LANG (de, es, fr) the program's help is taken in that language (--lang=LANG); help2man's
# own headings stay as its C locale writes them.
set -euo pipefail
program=$1 include=$2 page=$3 lang=${4:-}
help=--help version=--version
if [ -n "$lang" ]; then help="--lang=$lang --help" version="--lang=$lang --version"; fi
{
  printf '.\\" Made by help2man from "%s %s" and %s.\n' "$(basename "$program")" "$help" "$(basename "$include")"
  LC_ALL=C.UTF-8 help2man --no-info --help-option="$help" --version-option="$version" --include="$include" "$program"
} > "$page"
gzip -9n -c "$page" > "$page.gz"
