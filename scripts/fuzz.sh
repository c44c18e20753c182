#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer, ASan and UBSan over the core library
# too) into build/fuzz and runs one: FUZZER=box_open (the default, box
# files), FUZZER=song_import (song files of every kind) or
# FUZZER=chords_over_lyrics (plain sheets).
#
#   [FUZZER=name] ./scripts/fuzz.sh [SECONDS] [--merge]
#       fuzzes for SECONDS (default 60), starting from the saved corpus in
#       fuzz/corpus/<name>; new inputs go to build/fuzz/corpus/<name>,
#       crashes to build/fuzz/artifacts. With --merge, the new inputs that
#       reach new code are then merged into the saved corpus (SECONDS 0: only
#       merge).
#   ./scripts/fuzz.sh --ci
#       runs every input of every saved corpus once through its fuzzer,
#       built unoptimised into build/fuzz-replay; fails on any crash, leak
#       or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
merge=0
ci=0
for arg in "$@"; do
  case "$arg" in
    --ci) ci=1 ;;
    --merge) merge=1 ;;
    '' | *[!0-9]*)
      echo "usage: $0 [SECONDS] [--merge] | --ci" >&2
      exit 2
      ;;
    *) seconds=$arg ;;
  esac
done

./scripts/setup.sh

name=${FUZZER:-box_open}
fuzzers=(box_open song_import chords_over_lyrics)
case " ${fuzzers[*]} " in
  *" $name "*) ;;
  *)
    echo "$0: no fuzzer $name (${fuzzers[*]})" >&2
    exit 2
    ;;
esac
build=build/fuzz
# Fuzzing wants speed per input; replaying the saved inputs once wants only
# the checks, and an unoptimised build compiles in half the time. Line
# tables are all a report's stack trace needs.
optimise=-O1
if ((ci)); then
  build=build/fuzz-replay
  optimise=-O0
fi
saved=fuzz/corpus/$name
scratch=$build/corpus/$name
artifacts=$build/artifacts
dict=fuzz/$name.dict
[[ $name == box_open ]] && dict=fuzz/box.dict
[[ -f $dict ]] || dict=

# CMAKE_CXX_FLAGS, not flags on the fuzzer alone: the store's code is where
# the bytes are read, so it must be instrumented as well. The box fuzzer links
# the store and the records alone; the song-file fuzzers need the exchange
# code, so they bring in the core.
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE= \
  -DBUILD_TESTING=OFF \
  -DTUNEVAULT_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -gline-tables-only $optimise" \
  >/dev/null
cmake --build "$build" --target "${fuzzers[@]/%/_fuzzer}"
fuzzer=$build/bin/${name}_fuzzer

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

if ((ci)); then
  # -runs=0: load (and so run) every input once, then stop.
  for each in "${fuzzers[@]}"; do
    "$build/bin/${each}_fuzzer" -runs=0 -timeout=10 -rss_limit_mb=2048 "fuzz/corpus/$each"
  done
  exit 0
fi

mkdir -p "$scratch" "$artifacts"
if ((seconds > 0)); then
  # The scratch folder comes first: libFuzzer writes new inputs there and
  # leaves the saved corpus alone.
  "$fuzzer" \
    -max_total_time="$seconds" \
    -timeout=10 \
    -rss_limit_mb=2048 \
    ${dict:+-dict="$dict"} \
    -artifact_prefix="$artifacts/" \
    -print_final_stats=1 \
    "$scratch" "$saved"
fi

if ((merge)); then
  # Only inputs that reach code the saved corpus does not: with hit counts
  # as well it would grow by hundreds of files a run. The scratch corpus
  # keeps the finer variety between local runs.
  "$fuzzer" -merge=1 -use_counters=0 -timeout=10 -rss_limit_mb=2048 "$saved" "$scratch"
fi
