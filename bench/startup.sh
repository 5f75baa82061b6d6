#!/usr/bin/env bash
# Start-up and idle memory of the desktop program next to a bare WebKitGTK window (the
# reference, built from host/bench/bare_window.c against the same WebKitGTK), in one run
# under Xvfb, whole process trees, medians of RUNS runs (default 10):
#  - first start (fresh folders: migrations and demo data) and later start, exec until
#    the dashboard's figures are drawn with the demo data, with where the time goes and
#    how many host calls the page makes;
#  - unique resident memory (private pages, smaps_rollup) of the whole process tree,
#    idle on the dashboard IDLE seconds (default 5) after it was drawn.
# The program is built (separate build dir, Release) with the interface of dist/ plus a
# probe script that writes the page's start-up marks to a file; the product has no probe.
# DIST (default dist/) and BUILD (default build/app-startup) let two interface builds be
# measured back to back.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${BUILD:-$ROOT/build/app-startup}"
DIST="${DIST:-$ROOT/dist}"
if [ -z "${SORVEL_BENCH_UNDER_X:-}" ]; then
  [ -f "$DIST/index.html" ] || { echo "no interface build: run npm run build"; exit 1; }
  ENTRY=$(grep -o '<script type="module"[^>]*src="[^"]*"' "$DIST/index.html" | sed 's/.*src="\/*//;s/"$//')
  printf 'Entry script %s: %s bytes, %s bytes gzip (-9)\n' "$ENTRY" \
    "$(wc -c <"$DIST/$ENTRY")" "$(gzip -9c "$DIST/$ENTRY" | wc -c)"
  PAGE="$BUILD/page"
  rm -rf "$PAGE" && mkdir -p "$BUILD" && cp -r "$DIST" "$PAGE"
  python3 - "$PAGE/index.html" "$ROOT/bench/lib/startup-probe.html" <<'PY'
import sys
page, probe = sys.argv[1], open(sys.argv[2]).read()
html = open(page).read()
if "<head>" not in html:
    sys.exit("index.html has no <head>")
open(page, "w").write(html.replace("<head>", "<head>\n" + probe, 1))
PY
  cmake -S "$ROOT/host" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSORVEL_DIST_DIR="$PAGE" >/dev/null
  ninja -C "$BUILD" sorvel-dash bare_window_bench >/dev/null
  exec env SORVEL_BENCH_UNDER_X=1 BUILD="$BUILD" xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
fi
exec python3 "$ROOT/bench/lib/startup.py" "$BUILD/app/sorvel-dash" "$BUILD/app/bare_window_bench"
