#!/usr/bin/env bash
# Builds the interface and the host (desktop program and test server) into build/host.
# With target names (e.g. sorvel-dash), the host build stops at those and what they need.
# Every step skips itself when its inputs did not change, so a second start waits for nothing:
# the interface build is skipped while a content stamp of its inputs and of dist/ holds, and
# ninja (with an embedding that rewrites its output only on a real change) does the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi

# Content hash of files and folders (missing ones are left out, so a deleted file counts as
# a change): every path with its bytes, then whatever comes on stdin.
content_hash() {
  local present=() p h
  for p in "$@"; do [ -e "$p" ] && present+=("$p"); done
  if h=$({
    if [ ${#present[@]} -gt 0 ]; then
      find -L "${present[@]}" -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha1sum || exit 1
    fi
    cat
  } | sha1sum); then
    echo "${h%% *}"
  else
    echo "unreadable-$RANDOM$RANDOM" # matches no stamp: build again
  fi
}

# Everything `npm run build` reads: sources, page, configs, installed packages (their lock),
# the harness that its type check covers, and the build-time environment.
interface_inputs() {
  local v
  for v in $(compgen -e); do
    case $v in VITE_* | NODE_ENV) printf '%s=%s\0' "$v" "${!v}" ;; esac
  done | content_hash src public e2e/harness index.html package.json package-lock.json \
    node_modules/.package-lock.json tsconfig*.json vite.config.* .env .env.*
}

STAMP=build/interface.stamp
want="inputs $(interface_inputs)"
if [ -f dist/index.html ] && [ -f "$STAMP" ] &&
  [ "$(<"$STAMP")" = "$want dist $(content_hash dist </dev/null)" ]; then
  echo "interface: unchanged since its last build, skipped"
else
  rm -f "$STAMP"
  npm run build
  mkdir -p build
  echo "$want dist $(content_hash dist </dev/null)" >"$STAMP.tmp"
  mv "$STAMP.tmp" "$STAMP"
fi

# Configure only a new or differently configured build folder; ninja re-runs CMake by itself
# when a CMakeLists, a globbed folder or an embedded text changes.
CACHE=build/host/CMakeCache.txt
if ! { [ -f build/host/build.ninja ] && [ -f "$CACHE" ] &&
  [ "$(grep -cxF -e CMAKE_BUILD_TYPE:STRING=RelWithDebInfo -e SORVEL_BUILD_INTERFACE:BOOL=ON \
    -e SORVEL_BUILD_DESKTOP:BOOL=ON "$CACHE")" = 3 ]; }; then
  cmake -S host -B build/host -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORVEL_BUILD_INTERFACE=ON \
    -DSORVEL_BUILD_DESKTOP=ON >/dev/null
fi
cmake --build build/host ${1:+--target "$@"}
