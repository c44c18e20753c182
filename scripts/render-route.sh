#!/usr/bin/env bash
# Renders one route of the real frame to PNG in both themes, for looking at.
#   scripts/render-route.sh [ROUTE] [OUT_DIR] [WxH]
# e.g. scripts/render-route.sh /settings shots 1920x1080
# EXIT_DIALOG=1 also opens the exit dialog; TEXT_SCALE=1.4 scales the text;
# WAIT=MS waits longer for the screen to settle (700 by default).
# IMPORT=FILE stores a song file's songs first (IMPORT='a.json b.json' for
# several), PLAYLISTS='ID:NAME:SONGS ...' stores playlists (SONGS "*" for all
# songs, else ids joined by ",", "id@version" for a chosen version; names
# without spaces, "_" stands for one; "id^2~note" gives a set key and a
# note), EXTRA='{...}' travels with the
# route, SET='a.b=1 c=2' sets properties of the opened screen, and NAME
# replaces the file name's route part. EVAL='...' runs a QML expression once
# the frame is shown, e.g. for the library in selection mode:
#   IMPORT=docs/examples/songs.json EVAL='Library.toggleSelectAll()' \
#     NAME=library-selecting scripts/render-route.sh / shots
# For the stage view:
#   IMPORT=tools/screenshot/stage-sample.json SET=session.fontSize=36 \
#     scripts/render-route.sh /performance/5e1f0c2a-3b4d-4e5f-8a6b-7c8d9e0f1a2b shots 1920x1080
# For the editor, with chords of the user's own on its chord bar:
#   IMPORT=tools/screenshot/stage-sample.json CUSTOM_CHORDS='Am7 Dsus4' \
#     scripts/render-route.sh /editor/5e1f0c2a-3b4d-4e5f-8a6b-7c8d9e0f1a2b shots 1920x1080
# Writes OUT_DIR/<route>-dark.png and OUT_DIR/<route>-light.png. Uses a real
# X server (Xvfb) so Material shadows and backgrounds look as they do for
# users.
set -euo pipefail
cd "$(dirname "$0")/.."

route=${1:-/}
out_dir=${2:-shots}
size=${3:-1280x800}
build=${BUILD_DIR:-build/debug}

if [[ ! -x $build/bin/tunevault-screenshot ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$build" --target tunevault-screenshot >/dev/null
fi

mkdir -p "$out_dir"
name=$(echo "$route" | sed -e 's#^/##' -e 's#/#_#g')
name=${NAME:-${name:-library}}
sets=()
for assignment in ${SET:-}; do
  sets+=(--set "$assignment")
done
chords=()
for chord in ${CUSTOM_CHORDS:-}; do
  chords+=(--custom-chord "$chord")
done
imports=()
for file in ${IMPORT:-}; do
  imports+=(--import "$file")
done
playlists=()
for playlist in ${PLAYLISTS:-}; do
  playlists+=(--playlist "${playlist//_/ }")
done
evals=()
if [[ -n ${EVAL:-} ]]; then
  evals=(--eval "$EVAL")
fi
suffix=${EXIT_DIALOG:+-exit-dialog}
for theme in dark light; do
  xvfb-run -a -s "-screen 0 ${size}x24" \
    "$build/bin/tunevault-screenshot" --route "$route" --theme "$theme" --size "$size" \
    --out "$out_dir/$name$suffix-$theme.png" ${TEXT_SCALE:+--text-scale "$TEXT_SCALE"} \
    ${WAIT:+--wait "$WAIT"} \
    ${EXIT_DIALOG:+--exit-dialog} ${EXTRA:+--extra "$EXTRA"} \
    "${imports[@]}" "${playlists[@]}" "${sets[@]}" "${chords[@]}" "${evals[@]}"
  echo "$out_dir/$name$suffix-$theme.png"
done
