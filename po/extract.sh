#!/usr/bin/env bash
# Writes the catalogue template: every text the sources hand to a translation
# marker (eng::Tr, TrN, TrFormat, TrNFormat, TrMark; see
# src/engine/text/translation.h), with the comments that start "TRANSLATORS:".
#   po/extract.sh OUT.pot        (po/update.sh runs it for po/tripeaks.pot)
set -euo pipefail
out=$(realpath -m "${1:?usage: po/extract.sh OUT.pot}")
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Sorted, so the template does not change with the order the file system lists.
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$out.files"
xgettext --language=C++ --from-code=UTF-8 --files-from="$out.files" \
  --keyword= --keyword=Tr --keyword=TrMark --keyword=TrFormat --keyword=TrN:1,2 --keyword=TrNFormat:1,2 \
  --add-comments=TRANSLATORS: --sort-by-file --no-wrap \
  --package-name=tripeaks --output="$out"
rm -f "$out.files"
