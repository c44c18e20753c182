#!/usr/bin/env bash
# Sets up, checks the formatting, replays the saved fuzzing corpus under the
# sanitizers, builds every target with warnings as errors, and runs every
# test through CTest
# (headless: the tests use the offscreen platform). CTest runs last so its
# summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# The code keeps the checked-in style: a file that differs fails the run.
./scripts/check-format.sh
# Every saved fuzzing input once: what crashed before must keep not crashing.
./scripts/fuzz.sh --ci
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTUNEVAULT_WERROR=ON >/dev/null
cmake --build build/test
# The tests are independent (each has its own temporary data folder and the
# offscreen platform), so they run side by side, one per core.
ctest --test-dir build/test --output-on-failure -j"$(nproc)" "$@"
