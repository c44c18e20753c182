#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Tunevault
# needs. Safe to run again: when everything is present it only checks and exits.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # the linker the build uses where it can: links in a quarter of the time
  lld
  # CRC-32 of box frames
  zlib1g-dev
  # JSON whose objects keep their key order: song exchange files, shortcut texts
  nlohmann-json3-dev
  # the fuzz build: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # the C++ style check (scripts/check-format.sh); .clang-format is tuned for 14
  clang-format
  # the unity build's naming check (scripts/check-unity-names.py)
  python3
  # Qt 6: the C++ libraries and the QML modules a Material application loads.
  # Only modules something loads: QtQml's and QtQuick's own dependencies
  # (Models, WorkerScript, Window), the Controls with their Templates, Layouts,
  # Dialogs (shared/PlatformFileDialogs.qml) and the folder model that the
  # dialogs' own QML fallback needs. No QML file imports QtTest: the UI tests
  # drive windows from C++ (QtQuickTest's library comes with
  # qt6-declarative-dev).
  qt6-base-dev qt6-declarative-dev qt6-svg-dev qt6-translations-l10n
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
  qml6-module-qt-labs-folderlistmodel
  # qmllint, which scripts/test.sh runs over every QML file
  qt6-declarative-dev-tools
  # lupdate and lrelease (the English translation, compiled in at build
  # time) and the CMake functions that call them (qt_add_translations)
  qt6-l10n-tools qt6-tools-dev
  # fallback fonts with Hebrew, for text outside the bundled Rubik family
  fonts-dejavu-core
  # screenshots of real windows
  xvfb xauth imagemagick
  # songbook tests read the PDFs back (pdftotext, pdffonts, pdftoppm)
  poppler-utils
  # the backup and restore tests kill the command-line companion at each of
  # its file system calls in turn (strace -e inject=...:signal=KILL)
  strace
  # the desktop entry's and the AppStream metainfo's validators, which the
  # packaging tests run over the files the package installs
  desktop-file-utils appstream
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=()
if [[ $(id -u) -ne 0 ]]; then
  SUDO=(sudo)
fi

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
