#!/usr/bin/env bash
# Sets up, checks the formatting and the unity build's naming rule, replays
# the saved fuzzing corpus under the sanitizers, builds every target with
# warnings as errors, lints the QML, and runs every test through CTest
# (headless: the tests use the offscreen platform). CTest runs last so its
# summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# The code keeps the checked-in style: a file that differs fails the run.
./scripts/check-format.sh
# Every user-visible text marked for translation, and the English of every
# one present and finished (translations/tunevault_en.ts up to date).
./scripts/check-translations.py
# Every saved fuzzing input once: what crashed before must keep not crashing.
./scripts/fuzz.sh --ci
# The query makes this configuring describe every target's sources, which the
# naming check below reads.
mkdir -p build/test/.cmake/api/v1/query && touch build/test/.cmake/api/v1/query/codemodel-v2
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTUNEVAULT_WERROR=ON >/dev/null
# The unity build's naming rule, checked in seconds before the long build: no
# two files of one target define the same file-scope name.
./scripts/check-unity-names.py build/test
cmake --build build/test
# Every QML file through qmllint (src/qml/.qmllint.ini says what it leaves out
# and why); a warning fails the run.
cmake --build build/test --target all_qmllint
# The tests are independent (each has its own temporary data folder and the
# offscreen platform), so they run side by side, one per core.
ctest --test-dir build/test --output-on-failure -j"$(nproc)" "$@"
