#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Safe to run again:
# it only calls apt-get when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev
  libcairo2-dev fonts-dejavu-core
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev
  libcli11-dev libfmt-dev libspdlog-dev
  # msgfmt compiles the translations (po/), xgettext checks them.
  gettext
  libgtest-dev libgmock-dev libbenchmark-dev
  # The tests start a local HTTPS server (python3) with a certificate made by openssl;
  # the game checks servers against the system's certificate authorities.
  openssl python3 ca-certificates
  # The package check: the package's dependencies, its linting and the
  # validators of the installed menu entry, software-centre entry and manual page.
  dpkg-dev lintian desktop-file-utils appstream man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
    echo "setup: run this script as root (or install them yourself) and try again." >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
