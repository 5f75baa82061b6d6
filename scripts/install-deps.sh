#!/usr/bin/env bash
# Installs every system package the build and the tests need (Debian 12).
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev sqlite3 libbrotli-dev brotli nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev openssl libcpp-httplib-dev
  libgtest-dev libgmock-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev
  xvfb xauth x11-utils libx11-dev imagemagick poppler-utils python3 python3-openpyxl
  chromium minisign clang-format qrencode
  librsvg2-common desktop-file-utils
)
missing=()
command -v node >/dev/null 2>&1 || PKGS+=(nodejs npm)
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
