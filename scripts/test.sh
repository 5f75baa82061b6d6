#!/usr/bin/env bash
# Installs, builds and runs every check and test. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
export TZ=Asia/Jakarta
step() { printf '\n=== %s\n' "$*"; }

step "build"
bash scripts/build.sh

step "format and lint"
mapfile -t cxx < <(git ls-files 'host/*.cpp' 'host/*.hpp' 'host/*.h')
clang-format --dry-run --Werror "${cxx[@]}"
npx eslint .
npx tsc -b

step "host tests (ctest)"
ctest --test-dir build/host --output-on-failure -j "$(nproc)"

step "host core tests under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S host -B build/host-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSORVEL_SANITIZE=ON \
  -DSORVEL_BUILD_INTERFACE=OFF >/dev/null
cmake --build build/host-asan --target sorvel_core_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/host-asan --output-on-failure -j "$(nproc)"

step "interface tests (vitest)"
npx vitest run

step "end-to-end tests (Playwright, Chromium, loopback test server)"
npm run build:harness
SORVEL_TESTSERVER="$PWD/build/host/testserver/sorvel-testserver" npm run e2e

step "window smoke test (Xvfb)"
SORVEL_APP="$PWD/build/host/app/sorvel-dash" bash tests/smoke/window-smoke.sh

echo
echo "all checks passed"
