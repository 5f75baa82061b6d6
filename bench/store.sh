#!/usr/bin/env bash
# The record store in the real window under Xvfb: 10,000 stock lots listed with their
# ingredient and supplier against the plain select of the same lots (median of 7 each), and
# a CSV import of 5,000 lots through the import dialog's own path (read, validate, submit;
# median of 3) next to one host call that upserts the same rows with json_each. The measuring
# page is built from the program's own modules into a separate build of the program.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build/app-bench-store"
if [ -z "${SORVEL_BENCH_UNDER_X:-}" ]; then
  (cd "$ROOT" && npx vite build --config bench/store-page/vite.config.ts)
  cmake -S "$ROOT/host" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSORVEL_DIST_DIR="$ROOT/build/bench-store-page" >/dev/null
  ninja -C "$BUILD" sorvel-dash >/dev/null
  exec env SORVEL_BENCH_UNDER_X=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export XDG_DATA_HOME="$TMP/data" XDG_CACHE_HOME="$TMP/cache" XDG_CONFIG_HOME="$TMP/config"
export XDG_DOWNLOAD_DIR="$TMP/downloads" TZ=Asia/Jakarta
timeout 600 "$BUILD/app/sorvel-dash" 2>"$TMP/err" || { echo "program failed:"; cat "$TMP/err"; exit 1; }
python3 - "$XDG_DOWNLOAD_DIR/store.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
if "error" in r:
    sys.exit("measurement failed: " + r["error"])
s = lambda ms: f"{ms/1000:7.3f} s"
print(f"WebKitGTK window under Xvfb; {r['listLots']} stock lots (seeded in {s(r['seedLotsMs'])} by bulkUpsertStocks)")
print(f"  plain select (listStocks)                       {s(r['plainMs'])}")
print(f"  joined with ingredient and supplier             {s(r['joinedMs'])}   "
      f"ratio {r['joinedMs']/r['plainMs']:.2f}x (goal <= 1.2x)")
print(f"CSV import of {r['importLots']} lots ({r['importedRows']} rows written)")
print(f"  dialog path: read + validate + submit           {s(r['importMs'])}   "
      f"(validate {s(r['validateMs'])}; goal <= 0.5 s)")
print(f"  one host call, json_each upsert ({r['jsonEachRows']} rows)   {s(r['jsonEachMs'])}")
PY
