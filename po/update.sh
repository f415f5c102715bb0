#!/usr/bin/env bash
# After adding or changing a text in the code: extracts po/tripeaks.pot afresh and
# merges it into every language's catalogue. New texts come out untranslated and
# changed ones fuzzy; the catalogue test fails until each is translated.
set -euo pipefail
cd "$(dirname "$0")"
./extract.sh tripeaks.pot
for lang in $(grep -v '^#' LINGUAS); do
  msgmerge --quiet --update --backup=none --no-wrap "$lang.po" tripeaks.pot
done
