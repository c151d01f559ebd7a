#!/bin/bash
# The catalogs against the marked sources: the template holds exactly the texts marked
# today, and every po/<lang>.po passes msgfmt --check and translates every one of them
# (no missing, empty or fuzzy entry), and none but English keeps an English text
# (same_as_english.py).
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
bash "$root/tools/build/update-po.sh" "$work/now.pot" || exit 1
ids() { msgcat --no-wrap --sort-output "$1" 2>/dev/null | grep -E '^(msgctxt|msgid) ' ; }
if ! diff <(ids "$work/now.pot") <(ids "$root/po/umbrograf.pot") > "$work/diff"; then
  echo "po/umbrograf.pot is not the template of today's marked texts (run tools/build/update-po.sh):"
  cat "$work/diff"
  status=1
fi
for po in "$root"/po/*.po; do
  lang=$(basename "$po" .po)
  if ! msgfmt --check -o "$work/$lang.mo" "$po"; then echo "$lang: msgfmt --check fails"; status=1; fi
  # msgcmp: every id of the template present in the catalog and not fuzzy.
  if ! msgcmp --use-untranslated "$po" "$work/now.pot" 2>"$work/cmp"; then
    echo "$lang: missing texts:"; cat "$work/cmp"; status=1
  fi
  untranslated=$(msgattrib --untranslated --no-obsolete "$po" | grep -c '^msgid ' || true)
  fuzzy=$(msgattrib --only-fuzzy --no-obsolete "$po" | grep -c '^msgid ' || true)
  if [ "$untranslated" -gt 0 ] || [ "$fuzzy" -gt 0 ]; then
    echo "$lang: $((untranslated > 0 ? untranslated - 1 : 0)) untranslated and $((fuzzy > 0 ? fuzzy - 1 : 0)) fuzzy entries (besides the header):"
    msgattrib --untranslated --no-obsolete "$po" | grep '^msgid ' | tail -n +2
    msgattrib --only-fuzzy --no-obsolete "$po" | grep '^msgid ' | tail -n +2
    status=1
  fi
done
others=()
for mo in "$work"/*.mo; do
  lang=$(basename "$mo" .mo)
  [ "$lang" = en ] || others+=("$lang=$mo")
done
/usr/bin/python3 "$root/tests/texts/same_as_english.py" "$work/en.mo" "${others[@]}" || status=1
exit $status
