#!/bin/bash
# Extracts the marked texts of the programs into po/umbrograf.pot and merges the template
# into every po/<lang>.po (new texts arrive untranslated, changed ones fuzzy, for the
# translator). Run from anywhere; a new language is `msginit -i po/umbrograf.pot -l xx`.
# The sources are read as Latin-1: the console's texts write their letters as \xNN escapes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
pot=${1:-po/umbrograf.pot}
mapfile -t sources < <(git ls-files 'src/console/*.cpp' 'src/console/*.h' 'src/shadow/*.cpp' 'src/shadow/*.h' 'src/places/*.cpp' 'src/places/*.h' \
  'src/simulation/*.cpp' 'src/simulation/*.h' 'src/worksheet/*.cpp' 'src/worksheet/*.h' 'src/hosts/*.cpp' \
  'src/hosts/qt/*.cpp' 'src/hosts/web/*.cpp' 'src/hosts/headless/*.cpp' 'src/ephem/*.cpp' 'src/texts/*.cpp' | sort)
xgettext --from-code=ISO-8859-1 --language=C++ --no-wrap --sort-by-file \
  --keyword=_ --keyword=L_ --keyword=N_ --keyword=C_:1c,2 --keyword=NC_:1c,2 --add-comments=TRANSLATORS: \
  --package-name=umbrograf --msgid-bugs-address=developers@umbrograf.org -o "$pot" "${sources[@]}"
if [ "$pot" = po/umbrograf.pot ]; then
  for po in po/*.po; do
    [ -e "$po" ] || continue
    msgmerge --quiet --update --backup=none --no-wrap "$po" "$pot"
  done
fi
