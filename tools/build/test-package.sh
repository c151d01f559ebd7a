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
check() {  # check NAME COMMAND...: runs the command, shows its output only when it fails
  local name=$1
  shift
  if "$@" >"$work/log" 2>&1; then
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
  lintian --fail-on error,warning --info "$deb" 2>&1 | grep -v 'running with root privileges'
  return "${PIPESTATUS[0]}"
}

versions_agree() {
  [[ $("$root/usr/bin/umbrograf" --version) == "umbrograf $version" ]] &&
    [[ $("$root/usr/bin/umbrograf-ephem" --version) == "umbrograf-ephem $version" ]] &&
    grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml
}

# Same answers and keys, same pixels: the bitmaps must agree byte for byte.
same_picture() {
  local args=("$@")
  "$root/usr/bin/umbrograf" --render "$work/installed.bmp" "${args[@]}"
  "$build/umbrograf" --render "$work/built.bmp" "${args[@]}"
  cmp "$work/installed.bmp" "$work/built.bmp"
}

same_table() {
  diff <("$root/usr/bin/umbrograf-ephem" "$@") <("$build/umbrograf-ephem" "$@")
}

manual_page_clean() {
  local warnings
  warnings=$(MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || { echo "$warnings"; return 1; }
}

# Every column of the CSV header is explained in the manual page.
csv_columns_explained() {
  local page header
  page=$(MANWIDTH=200 man -l "$root/usr/share/man/man1/umbrograf-ephem.1.gz" 2>/dev/null)
  header=$("$root/usr/bin/umbrograf-ephem" --date 2015-02-23 --ut 8.30 --lat 48.2 --lon 16.4 --csv | head -1)
  for column in ${header//,/ }; do
    grep -Eq "(^|[ ,])$column(,|$)" <<<"$page" || { echo "column $column not in the manual page"; return 1; }
  done
}

# The desktop launcher starts the program in the picture folder that user-dirs.dirs names.
launcher_uses_picture_folder() {
  local home=$work/home
  mkdir -p "$home/.config"
  echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$home/.config/user-dirs.dirs"
  [[ $(env -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR HOME="$home" "$root/usr/bin/umbrograf-start" --version) == "umbrograf $version" ]] &&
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
