#!/usr/bin/env bash
# Sets up, builds every target with warnings as errors, and runs every test
# through CTest (headless: the tests use the offscreen platform), then
# replays the saved fuzzing corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTUNEVAULT_WERROR=ON >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure "$@"
# Every saved fuzzing input once, under the sanitizers: what crashed before
# must keep not crashing.
./scripts/fuzz.sh --ci
