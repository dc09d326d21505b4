#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the demo need.
# Idempotent: returns at once when everything is present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-serialport-dev
  libqt6sql6-odbc libqt6sql6-sqlite
  unixodbc unixodbc-dev libsqliteodbc
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  # pdftoppm and pdfinfo: the printed pages looked at as pictures
  poppler-utils
  # the Japanese texts of the inspection dialogs and boxes; sqlite3 makes
  # the demo's inspection database
  fonts-ipafont-gothic sqlite3
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  SUDO=(sudo -n)
else
  echo "install-deps: cannot install packages (not root and no sudo)." >&2
  echo "Please install these Debian packages: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if ! "${SUDO[@]}" apt-get install -y -qq "${missing[@]}"; then
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq "${missing[@]}" || {
    echo "install-deps: apt-get failed. Please install: ${missing[*]}" >&2
    exit 1
  }
fi
