#!/usr/bin/env bash
# Distribution tracking with 5,000 deliveries over the demo schools, in the real window under
# Xvfb: the plain select of the rows against the list joined with its schools (each distinct
# school read once; median of 7 each), and the screen from a click in the sidebar to its table
# drawn with every row (3 runs, cold query cache). The measuring page runs the program's own
# interface and is embedded into a separate build of the program.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build/app-bench-distribution"
if [ -z "${SORVEL_BENCH_UNDER_X:-}" ]; then
  (cd "$ROOT" && npx vite build --config bench/distribution-page/vite.config.ts)
  cmake -S "$ROOT/host" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSORVEL_DIST_DIR="$ROOT/build/bench-distribution-page" >/dev/null
  ninja -C "$BUILD" ${SORVEL_BENCH_JOBS:+-j "$SORVEL_BENCH_JOBS"} sorvel-dash >/dev/null
  exec env SORVEL_BENCH_UNDER_X=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export XDG_DATA_HOME="$TMP/data" XDG_CACHE_HOME="$TMP/cache" XDG_CONFIG_HOME="$TMP/config"
export XDG_DOWNLOAD_DIR="$TMP/downloads" TZ=Asia/Jakarta
timeout 900 "$BUILD/app/sorvel-dash" 2>"$TMP/err" || { echo "program failed:"; tail -20 "$TMP/err"; exit 1; }
python3 - "$XDG_DOWNLOAD_DIR/distribution.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
if "error" in r:
    sys.exit("measurement failed: " + r["error"])
ms = lambda x: f"{x:8.1f} ms"
print(f"WebKitGTK window under Xvfb; {r['rows']} deliveries over {r['schools']} schools "
      f"(seeded in {r['seedMs'] / 1000:.1f} s by bulkUpsertDistributions)")
print(f"  one plain select of the rows (host reply only)    {ms(r['rawMs'])}")
print(f"  listDistributions (plain select, rows mapped)     {ms(r['plainMs'])}")
print(f"  listDistributionsWithSchool (joined)              {ms(r['joinedMs'])}   "
      f"ratio {r['joinedMs'] / r['plainMs']:.2f}x (goal <= 1.2x)")
print("  sidebar click to the table drawn, every row:      " + ", ".join(f"{x:.0f}" for x in r["screenMs"]) + " ms")
PY
