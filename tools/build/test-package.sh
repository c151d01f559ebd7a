#!/usr/bin/env bash
# Checks the Debian package that tools/build/build-package.sh made: lintian, the desktop entry,
# the AppStream data, that apt resolves it, and that the unpacked programs give the same
# picture and table as the programs of the build tree BUILD.   test-package.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/build/install-packages.sh tools/build/debian-packages-package.txt
build=$(realpath -m "${1:-build}")
[[ -x $build/umbrograf && -x $build/umbrograf-ephem ]] ||
  { echo "test-package.sh: no programs in $build to compare with; build them first" >&2; exit 2; }
compgen -G 'build-package/umbrograf_*.deb' >/dev/null ||
  { echo "test-package.sh: no package; run tools/build/build-package.sh first" >&2; exit 2; }
deb=$(realpath build-package/umbrograf_*.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
root=$work/root
version=$(dpkg-deb -f "$deb" Version)
if ! compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then
  $([[ $(id -u) -eq 0 ]] || echo sudo) apt-get update -qq
fi

passed=0 failed=0
# check NAME COMMAND...: runs the command, shows its output only when it fails. The command
# runs in a subshell of its own with errexit on: inside an `if` bash ignores errexit, so a
# failing step in the middle of a check function would go unseen.
check() {
  local name=$1 status=0
  shift
  set +e
  (set -e; "$@") >"$work/log" 2>&1
  status=$?
  set -e
  if ((status == 0)); then
    passed=$((passed + 1))
    echo "ok   $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name"
    sed 's/^/     /' "$work/log"
  fi
}

contains_all() {
  local listing
  listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
  for path in /usr/bin/umbrograf /usr/bin/umbrograf-ephem /usr/bin/umbrograf-start \
              /usr/share/umbrograf/Umbrograf.txt /usr/share/umbrograf/umbrograf.html \
              /usr/share/applications/umbrograf.desktop \
              /usr/share/icons/hicolor/scalable/apps/umbrograf.svg \
              /usr/share/icons/hicolor/48x48/apps/umbrograf.png \
              /usr/share/icons/hicolor/256x256/apps/umbrograf.png \
              /usr/share/metainfo/org.umbrograf.Umbrograf.metainfo.xml \
              /usr/share/man/man1/umbrograf.1.gz /usr/share/man/man1/umbrograf-ephem.1.gz \
              /usr/share/doc/umbrograf/copyright /usr/share/doc/umbrograf/changelog.gz; do
    grep -qx ".$path" <<<"$listing" || { echo "missing $path"; return 1; }
  done
}

# The runtime libraries come from the binaries, the fonts are named; nothing for building
# or testing is needed to run it.
dependencies_right() {
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  for pkg in fonts-liberation fonts-dejavu-core libqt6widgets6 libstdc++6; do
    grep -qw "$pkg" <<<"$depends" || { echo "no $pkg"; return 1; }
  done
  ! grep -Eq -- '-dev|gtest|gmock|benchmark|erfa|nova|cli11' <<<"$depends"
}

# On a Debian 12 with nothing installed yet, apt finds every dependency in the archive.
apt_resolves_on_clean_system() {
  : >"$work/empty-status"
  apt-get -o Dir::State::status="$work/empty-status" install --simulate "$deb" >"$work/apt.txt" ||
    { cat "$work/apt.txt"; return 1; }
  grep -q '^Inst umbrograf ' "$work/apt.txt"
}

no_lintian_complaints() {
  local status=0
  lintian --fail-on error,warning --info "$deb" >"$work/lintian.txt" 2>&1 || status=$?
  grep -v 'running with root privileges' "$work/lintian.txt" || true
  return "$status"
}

versions_agree() {
  local program ephem
  program=$("$root/usr/bin/umbrograf" --version)
  ephem=$("$root/usr/bin/umbrograf-ephem" --version)
  [[ $program == "umbrograf $version" ]] || { echo "umbrograf --version: $program"; return 1; }
  [[ $ephem == "umbrograf-ephem $version" ]] || { echo "umbrograf-ephem --version: $ephem"; return 1; }
  grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml
}

# Runs a program with its arguments; fails, showing what it said, unless it ends with status
# 0 and writes standard output to the file $1 and standard error to $1.err.
ran_well() {
  local out=$1 status=0
  shift
  "$@" >"$out" 2>"$out.err" || status=$?
  ((status == 0)) || { echo "$* ended with status $status:"; cat "$out.err"; return 1; }
}

# Same answers and keys, same pixels: both programs end well and their bitmaps agree byte
# for byte. Each comparison writes into a folder of its own, so no picture of an earlier
# comparison can stand in for one that was not written.
same_picture() {
  local here
  here=$(mktemp -d "$work/picture.XXXX")
  ran_well "$here/installed.txt" "$root/usr/bin/umbrograf" --render "$here/installed.bmp" "$@"
  ran_well "$here/built.txt" "$build/umbrograf" --render "$here/built.bmp" "$@"
  [[ -s $here/installed.bmp && -s $here/built.bmp ]] || { echo "no picture written"; return 1; }
  cmp "$here/installed.bmp" "$here/built.bmp"
}

# Same arguments, same table: both programs end well, write a table, and say the same on
# standard output and standard error.
same_table() {
  local here
  here=$(mktemp -d "$work/table.XXXX")
  ran_well "$here/installed.txt" "$root/usr/bin/umbrograf-ephem" "$@"
  ran_well "$here/built.txt" "$build/umbrograf-ephem" "$@"
  [[ -s $here/installed.txt ]] || { echo "no table written"; return 1; }
  diff "$here/installed.txt" "$here/built.txt"
  diff "$here/installed.txt.err" "$here/built.txt.err"
}

manual_page_clean() {
  local warnings
  warnings=$(MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || { echo "$warnings"; return 1; }
}

# Every column of the CSV header is explained in the manual page.
csv_columns_explained() {
  local page table header
  page=$(MANWIDTH=200 man -l "$root/usr/share/man/man1/umbrograf-ephem.1.gz" 2>/dev/null)
  [[ -n $page ]] || { echo "the manual page umbrograf-ephem(1) is empty"; return 1; }
  table=$("$root/usr/bin/umbrograf-ephem" --date 2015-02-23 --ut 8.30 --lat 48.2 --lon 16.4 --csv)
  header=${table%%$'\n'*}
  [[ $header == date,ut,body,*,* ]] || { echo "no CSV header: $header"; return 1; }
  for column in ${header//,/ }; do
    grep -Eq "(^|[ ,])$column(,|$)" <<<"$page" || { echo "column $column not in the manual page"; return 1; }
  done
}

# The desktop launcher starts the program in the picture folder that user-dirs.dirs names.
launcher_uses_picture_folder() {
  local home=$work/home said
  mkdir -p "$home/.config"
  echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$home/.config/user-dirs.dirs"
  said=$(env -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR HOME="$home" "$root/usr/bin/umbrograf-start" --version)
  [[ $said == "umbrograf $version" ]] || { echo "umbrograf-start --version: $said"; return 1; }
  cmp "$home/Bilder/Umbrograf/Umbrograf.txt" "$root/usr/share/umbrograf/Umbrograf.txt"
}

check "package holds programs, data, icon, menu entry, AppStream data, manual pages" contains_all
check "dependencies computed from the binaries, fonts named, nothing for building" dependencies_right
check "lintian: no errors, no warnings" no_lintian_complaints
check "desktop-file-validate" desktop-file-validate "$root/usr/share/applications/umbrograf.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
check "apt resolves the package on a clean system" apt_resolves_on_clean_system
check "one version in the package, both programs and the AppStream release" versions_agree
check "installed picture equals the build tree's: a day in Wien" same_picture --strobe y --steps 12
check "installed picture equals the build tree's: the analemma, small" \
  same_picture --small y --city Essen --interval 1440 --clock 11.00 --strobe y --steps 365
check "installed table equals the build tree's: the Sun" \
  same_table --date 2015-02-23 --ut 8.30 --lat 48.2 --lon 16.4 --count 12
check "installed table equals the build tree's: the Moon as CSV" \
  same_table --date 2015-02-23 --ut 0.00 --lat 51.5 --lon 7.0 --body moon --count 48 --step-min 30 --csv
check "manual page umbrograf(1) renders without warnings" manual_page_clean "$root/usr/share/man/man1/umbrograf.1.gz"
check "manual page umbrograf-ephem(1) renders without warnings" manual_page_clean "$root/usr/share/man/man1/umbrograf-ephem.1.gz"
check "manual page explains every CSV column" csv_columns_explained
check "launcher starts in the user's picture folder" launcher_uses_picture_folder

echo "package: $passed passed, $failed failed"
((failed == 0))
