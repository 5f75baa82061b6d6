#!/usr/bin/env bash
# Installs, builds and runs every check and test. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
export TZ=Asia/Jakarta
# Each step's seconds, printed after it and as a summary at the end (also after a failure).
now() { local t=$EPOCHREALTIME; echo "${t/,/.}"; }
STEP_NAME=""
STEP_START=0
TIMES=()
step_done() {
  [ -n "$STEP_NAME" ] || return 0
  local s
  s=$(awk -v a="$STEP_START" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }')
  printf '=== %s: %s s\n' "$STEP_NAME" "$s"
  TIMES+=("$(printf '%7s s  %s' "$s" "$STEP_NAME")")
  STEP_NAME=""
}
summary() {
  local status=$?
  step_done
  printf '\n=== seconds per step\n'
  printf '%s\n' "${TIMES[@]}"
  awk -v a="$RUN_START" -v b="$(now)" 'BEGIN { printf "%7.1f s  total\n", b - a }'
  exit "$status"
}
RUN_START=$(now)
trap summary EXIT
step() {
  step_done
  STEP_NAME=$*
  STEP_START=$(now)
  printf '\n=== %s\n' "$*"
}

step "build"
bash scripts/build.sh

step "format and lint"
mapfile -t cxx < <(git ls-files 'host/*.cpp' 'host/*.hpp' 'host/*.h')
clang-format --dry-run --Werror "${cxx[@]}"
npx prettier --check . --log-level warn
npx eslint .
# The same incremental type check as the build's: exact, and nearly free after it.
npm run typecheck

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
SORVEL_TESTSERVER="$PWD/build/host/testserver/sorvel-testserver" npm run e2e -- --project chromium

step "end-to-end tests in the program's window (WebKitWebDriver, Xvfb)"
SORVEL_APP="$PWD/build/host/app/sorvel-dash" npm run e2e -- --project window

step "window smoke test (Xvfb)"
SORVEL_APP="$PWD/build/host/app/sorvel-dash" bash tests/smoke/window-smoke.sh

step_done
echo
echo "all checks passed"
