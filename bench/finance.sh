#!/usr/bin/env bash
# The cash book and the monthly budget with 10,000 transactions over a year, in the real window
# under Xvfb: time from clicking "Keuangan" (and "Anggaran") in the sidebar to the screen drawn
# with its figures, next to the plain "SELECT * FROM transactions" through the same bridge
# (3 runs each, each on a freshly loaded page). Goal: each screen drawn within 1 s.
# The product interface is built as usual; a measuring script is put in front of it in a
# copy of the page, embedded into a separate build of the program.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build/app-bench-finance"
PAGE="$ROOT/build/finance-page"
if [ -z "${SORVEL_BENCH_UNDER_X:-}" ]; then
  (cd "$ROOT" && npm run build >/dev/null)
  mkdir -p "$ROOT/build" && rm -rf "$PAGE" && cp -r "$ROOT/dist" "$PAGE"
  cp "$ROOT/bench/finance-probe.js" "$PAGE/finance-probe.js"
  sed -i 's#<head>#<head><script src="/finance-probe.js"></script>#' "$PAGE/index.html"
  cmake -S "$ROOT/host" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSORVEL_DIST_DIR="$PAGE" >/dev/null
  ninja -C "$BUILD" ${NINJA_JOBS:+-j "$NINJA_JOBS"} sorvel-dash >/dev/null
  exec env SORVEL_BENCH_UNDER_X=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export XDG_DATA_HOME="$TMP/data" XDG_CACHE_HOME="$TMP/cache" XDG_CONFIG_HOME="$TMP/config"
export XDG_DOWNLOAD_DIR="$TMP/downloads"
timeout 900 "$BUILD/app/sorvel-dash" 2>"$TMP/err" || { echo "program failed:"; tail -20 "$TMP/err"; exit 1; }
python3 - "$XDG_DOWNLOAD_DIR/finance.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
if "error" in r:
    sys.exit("measurement failed: " + r["error"])
print(f"Finance screens with {r['finance'][0]['rows']} transactions over a year (WebKitGTK window, Xvfb), 3 runs:")
for name, key in (("/finance (Keuangan SPPG)", "finance"), ("/finance/budget (Anggaran)", "budget")):
    runs = r[key]
    ms = lambda k: ", ".join(f"{x[k]:.0f}" for x in runs)
    print(f"  {name}")
    print(f"    click to the screen's frame:          {ms('frameMs')} ms")
    print(f"    click to the screen drawn with data:  {ms('ms')} ms")
    print(f"    plain SELECT * FROM transactions:     {ms('selectMs')} ms")
print(f"  cash-book rows drawn at first: {r['finance'][0]['drawnRows']} (the rest as it is scrolled)")
print("  goal: each screen drawn within 1000 ms")
print(f"  web view input types: {r.get('inputTypes')}")
PY
