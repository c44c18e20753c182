#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds a release build and starts
# Tunevault.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target tunevault tunevault-cli
exec ./build/release/bin/tunevault "$@"
