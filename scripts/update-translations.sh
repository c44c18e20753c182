#!/usr/bin/env bash
# Reads every text of the core, the app layer and the screens again and
# brings translations/tunevault_en.ts up to date: a new text comes in
# unfinished, with no English; a text no longer in the sources goes. Then
# give each new text its English (Qt Linguist, `linguist6`, or any text
# editor: the <translation> under its <source>, without type="unfinished")
# and run scripts/check-translations.py, which scripts/test.sh runs too.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[[ -x $lupdate ]] || lupdate=$(command -v lupdate)
"$lupdate" src/core src/sheet src/songbook src/app src/main src/qml -locations none -no-obsolete \
  -source-language he_IL -target-language en_US -ts translations/tunevault_en.ts
grep -c 'type="unfinished"' translations/tunevault_en.ts | sed 's/^/unfinished: /' || true
