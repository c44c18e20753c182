#!/usr/bin/env bash
# Builds the Debian package from this clone: the packages building needs
# (scripts/setup.sh) and the validators, a release build in build/release
# without the tests, then CPack, which writes
# build/release/tunevault_<version>_amd64.deb and runs desktop-file-validate,
# appstreamcli and lintian on it (packaging/validate-package.sh); an error of
# any of them fails this script.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
validators=(desktop-file-utils appstream lintian)
missing=()
for pkg in "${validators[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$pkg")
  fi
done
if ((${#missing[@]} > 0)); then
  SUDO=()
  [[ $(id -u) -ne 0 ]] && SUDO=(sudo)
  "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DTUNEVAULT_VALIDATE_PACKAGE=ON >/dev/null
cmake --build build/release --target package
ls -1 build/release/tunevault_*.deb
