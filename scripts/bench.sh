#!/usr/bin/env bash
# Builds a release build and runs every benchmark. Each prints its figure
# next to a baseline measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

echo "== box store"
./build/release/bin/bench_box_store
echo "== import: peak memory against the song file"
./build/release/bin/bench_import_memory
echo "== library"
./build/release/bin/bench_library
echo "== library search: one keystroke"
./build/release/bin/bench_library_filter
echo "== song editor: one keystroke"
QT_QPA_PLATFORM=offscreen ./build/release/bin/bench_editor_keystroke
echo "== chord-sheet layout"
QT_QPA_PLATFORM=offscreen ./build/release/bin/bench_chord_layout
echo "== fit to screen: choosing size and columns"
QT_QPA_PLATFORM=offscreen ./build/release/bin/bench_sheet_fit
echo "== stage view: one auto-scroll tick"
QT_QPA_PLATFORM=offscreen ./build/release/bin/bench_performance_scroll
echo "== set list: opening 60 songs and jumping to the last"
QT_QPA_PLATFORM=offscreen ./build/release/bin/bench_setlist
echo "== songbook: 100 and 500 songs to PDF"
QT_QPA_PLATFORM=offscreen ./build/release/bin/bench_songbook --songs 100
QT_QPA_PLATFORM=offscreen ./build/release/bin/bench_songbook --songs 500
echo "== start-up, offscreen"
QT_QPA_PLATFORM=offscreen ./build/release/bin/bench_startup "$@"
echo "== start-up, X server (Xvfb, OpenGL through llvmpipe)"
xvfb-run -a -s "-screen 0 1920x1080x24" ./build/release/bin/bench_startup "$@"
