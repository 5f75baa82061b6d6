#!/usr/bin/env bash
# One incident traced through its whole chain in the real window under Xvfb, with the reads of
# the trace screen: on demo data, then with 100,000 lots, 20,000 batches and 30,000 deliveries
# stored; the time (median of 7) and the host calls of each. The measuring page is built from
# the program's own modules into a separate build of the program.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build/app-bench-trace"
if [ -z "${SORVEL_BENCH_UNDER_X:-}" ]; then
  (cd "$ROOT" && npx vite build --config bench/trace-page/vite.config.ts)
  cmake -S "$ROOT/host" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSORVEL_DIST_DIR="$ROOT/build/bench-trace-page" >/dev/null
  ninja -C "$BUILD" sorvel-dash >/dev/null
  exec env SORVEL_BENCH_UNDER_X=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export XDG_DATA_HOME="$TMP/data" XDG_CACHE_HOME="$TMP/cache" XDG_CONFIG_HOME="$TMP/config"
export XDG_DOWNLOAD_DIR="$TMP/downloads" TZ=Asia/Jakarta
timeout 600 "$BUILD/app/sorvel-dash" 2>"$TMP/err" || { echo "program failed:"; cat "$TMP/err"; exit 1; }
python3 - "$XDG_DOWNLOAD_DIR/trace.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
if "error" in r:
    sys.exit("measurement failed: " + r["error"])
st = r["stored"]
print("WebKitGTK window under Xvfb; one incident traced: school, delivery, batch, recipe, 4 lot usages,")
print("lots with ingredient and supplier, ingredients, 3 photo reads, 500 audit rows")
print(f"  demo data                         {r['small']['ms']:7.1f} ms  {r['small']['calls']:3d} host calls")
print(f"  {st['lots']} lots, {st['batches']} batches, {st['deliveries']} deliveries "
      f"(stored in {r['seedMs']/1000:.1f} s)")
print(f"                                    {r['large']['ms']:7.1f} ms  {r['large']['calls']:3d} host calls"
      "   (goal <= 100 ms, calls unchanged)")
print(f"  same chain at both volumes: {'yes' if r['sameChain'] else 'NO'}")
PY
