#!/usr/bin/env bash
# Fetches the source of libharu (the PDF library of the worksheet) from Debian's own source
# package into DIR (default build-web/libharu), for the WebAssembly build: emscripten has no
# libharu of its own and cannot download one. apt reads a temporary sources list that names
# the same Debian mirror and suite with "deb-src", so the machine's own lists stay untouched.
# Nothing is done when DIR already holds the source.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build-web/libharu}
[[ -f "$dir/include/hpdf.h" ]] && exit 0
command -v apt-get >/dev/null || { echo "fetch-libharu-source.sh: apt-get is needed" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/archives/partial"
cat > "$work/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
LIST
apt_opts=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=-"
          -o "Dir::State::Lists=$work/lists" -o "Dir::Cache::Archives=$work/archives"
          -o "APT::Sandbox::User=root")
apt-get "${apt_opts[@]}" update -qq
# Only the upstream source is needed: the Debian part of the package may be gone from the
# mirror, which apt reports and which does not matter here.
(cd "$work" && apt-get "${apt_opts[@]}" source --download-only -qq libharu 2>/dev/null) || true
orig=$(ls "$work"/libharu_*.orig.tar.* 2>/dev/null | head -n1)
[[ -n "$orig" ]] || { echo "fetch-libharu-source.sh: Debian's source of libharu could not be fetched" >&2; exit 2; }
mkdir -p "$dir"
tar -xf "$orig" -C "$dir" --strip-components=1
[[ -f "$dir/include/hpdf.h" ]] || { echo "fetch-libharu-source.sh: $orig holds no include/hpdf.h" >&2; exit 2; }
echo "libharu source: $dir (from $(basename "$orig"))"
