#!/usr/bin/env bash
# Installs every system package the build and the tests need (Debian 12).
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev sqlite3 libbrotli-dev brotli nlohmann-json3-dev
  libcurl4-openssl-dev libssl-dev openssl libcpp-httplib-dev
  libgtest-dev libgmock-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver
  xvfb xauth x11-utils libx11-dev imagemagick poppler-utils python3 python3-openpyxl
  chromium minisign clang-format qrencode
  librsvg2-common desktop-file-utils
)
command -v node >/dev/null 2>&1 || PKGS+=(nodejs npm)
# One query for all of them (a package dpkg does not know is simply absent from the answer).
declare -A installed=()
while IFS=$'\t' read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package}\t${Status}\n' "${PKGS[@]}" 2>/dev/null || true)
missing=()
for p in "${PKGS[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
