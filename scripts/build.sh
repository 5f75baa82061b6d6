#!/usr/bin/env bash
# Builds the interface and the host (desktop program and test server) into build/host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
npm run build
cmake -S host -B build/host -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORVEL_BUILD_INTERFACE=ON -DSORVEL_BUILD_DESKTOP=ON >/dev/null
cmake --build build/host
