#!/usr/bin/env bash
# Host "plugin:sql|select" of 10,000 rows x 12 columns vs `sqlite3 -json` on the same file.
# Usage: bench/sql-select.sh [build dir]   (default build/bench, configured Release, core only)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root/host" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSORVEL_BUILD_INTERFACE=OFF >/dev/null
fi
cmake --build "$build" --target sql_select_bench >/dev/null
command -v sqlite3 >/dev/null || { echo "sqlite3 shell not found" >&2; exit 1; }
"$build/sql_select_bench"
