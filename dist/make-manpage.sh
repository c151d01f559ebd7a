#!/usr/bin/env bash
# Makes a manual page with help2man from a program's --help and --version and the
# hand-written sections of an include file; writes PAGE and PAGE.gz.
#   make-manpage.sh PROGRAM INCLUDE PAGE      (SOURCE_DATE_EPOCH dates the page)
set -euo pipefail
program=$1 include=$2 page=$3
{
  printf '.\\" Made by help2man from "%s --help" and %s.\n' "$(basename "$program")" "$(basename "$include")"
  LC_ALL=C.UTF-8 help2man --no-info --include="$include" "$program"
} > "$page"
gzip -9n -c "$page" > "$page.gz"
