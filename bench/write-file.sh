#!/usr/bin/env bash
# Host "plugin:fs|write_file" of 5 MiB through the Router vs `cp` (+ sync) of the same file.
# Usage: bench/write-file.sh [build dir]   (default build/bench, configured Release, core only)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root/host" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSORVEL_BUILD_INTERFACE=OFF >/dev/null
fi
cmake --build "$build" --target write_file_bench >/dev/null
"$build/write_file_bench"
