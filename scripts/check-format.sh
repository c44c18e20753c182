#!/usr/bin/env bash
# Lists every tracked C++ file that clang-format, with the checked-in
# .clang-format, would change, and exits non-zero when there is one. It only
# reads; `clang-format -i FILE` formats a file in place.
#
# The style is tuned for clang-format 14 (Debian 12's); another major version
# formats some constructs differently, so its verdict can differ.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi
# A broken .clang-format would otherwise show up as every file failing.
if ! clang-format --style=file --assume-filename=x.cpp --dump-config >/dev/null; then
  echo "check-format: .clang-format does not parse" >&2
  exit 2
fi

mapfile -d '' files < <(git ls-files -z -- '*.h' '*.cpp')
unformatted=()
for file in "${files[@]}"; do
  if ! clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done

if ((${#unformatted[@]} > 0)); then
  printf '%s\n' "${unformatted[@]}"
  echo "check-format: ${#unformatted[@]} of ${#files[@]} files differ from clang-format" \
    "($(clang-format --version | sed 's/.*version \([0-9.]*\).*/\1/'))" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} files match clang-format" >&2
