#!/usr/bin/env bash
# Start-up and idle memory of the desktop program next to a bare WebKitGTK window (the
# reference, built from host/bench/bare_window.c against the same WebKitGTK), in one run
# under Xvfb, whole process trees, medians of RUNS runs (default 10):
#  - first start (fresh folders: migrations and demo data) and later start (same folders,
#    the first start's tour closed, as the modal makes every user do), exec until
#    the dashboard's figures are drawn with the demo data, with where the time goes and
#    how many host calls the page makes;
#  - unique resident memory (private pages, smaps_rollup) of the whole process tree,
#    idle on the dashboard IDLE seconds (default 5) after it was drawn;
#  - the same bare window showing a static copy of the dashboard as the program drew it
#    (its DOM, styles and fonts, no script; the warm-up start writes it): what drawing this
#    page costs the window without any of the program's work.
# The program is built (separate build dir, Release) with the interface of dist/ plus a
# probe script that writes the page's start-up marks to a file; the product has no probe.
# DIST (default dist/) and BUILD (default build/app-startup) choose the interface and the
# build folder; COMPARE_DIST (and COMPARE_BUILD) add a second interface build, measured
# interleaved with the first so that both see the same load.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${BUILD:-$ROOT/build/app-startup}"
DIST="${DIST:-$ROOT/dist}"
# build_program <interface dir> <build dir>: the program with that interface and the probe.
build_program() {
  local dist=$1 build=$2 entry page
  [ -f "$dist/index.html" ] || { echo "no interface build in $dist: run npm run build"; exit 1; }
  entry=$(grep -o '<script type="module"[^>]*src="[^"]*"' "$dist/index.html" | sed 's/.*src="\/*//;s/"$//')
  printf '%s: entry script %s: %s bytes, %s bytes gzip (-9)\n' "$dist" "$entry" \
    "$(wc -c <"$dist/$entry")" "$(gzip -9c "$dist/$entry" | wc -c)"
  page="$build/page"
  rm -rf "$page" && mkdir -p "$build" && cp -r "$dist" "$page"
  python3 - "$page/index.html" "$ROOT/bench/lib/startup-probe.html" <<'PY'
import sys
page, probe = sys.argv[1], open(sys.argv[2]).read()
html = open(page).read()
if "<head>" not in html:
    sys.exit("index.html has no <head>")
open(page, "w").write(html.replace("<head>", "<head>\n" + probe, 1))
PY
  cmake -S "$ROOT/host" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSORVEL_DIST_DIR="$page" >/dev/null
  ninja -C "$build" sorvel-dash bare_window_bench >/dev/null
}
if [ -z "${SORVEL_BENCH_UNDER_X:-}" ]; then
  build_program "$DIST" "$BUILD"
  # COMPARE_DIST: a second interface build (e.g. main's) measured interleaved, run by run.
  if [ -n "${COMPARE_DIST:-}" ]; then
    build_program "$COMPARE_DIST" "${COMPARE_BUILD:-$ROOT/build/app-startup-compare}"
  fi
  exec env SORVEL_BENCH_UNDER_X=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
fi
set -- "program=$BUILD/app/sorvel-dash"
[ -n "${COMPARE_DIST:-}" ] && set -- "compared=${COMPARE_BUILD:-$ROOT/build/app-startup-compare}/app/sorvel-dash" "$@"
# The static copy of the dashboard takes its fonts from the first program's interface.
STATIC_ROOT="$BUILD/page" exec python3 "$ROOT/bench/lib/startup.py" "$BUILD/app/bare_window_bench" "$@"
