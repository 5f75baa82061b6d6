#!/usr/bin/env bash
# The three long lists in the real window under Xvfb: the stock list with 10,000 lots, deliveries
# with 30,000 and the recipe bank with 500 recipes carrying covers. For each: sidebar click to the
# first rows drawn and to the page settled (median of 3, cold query cache; and of 2 more with
# the pointer resting on the sidebar item first, which lets the router fetch the screen's code),
# the longest frame while the screen opens, what a frame costs with nothing changing (at once and
# 3 s later), the frames while the list scrolls at a mouse wheel's pace and to its end a screenful
# a frame, and the web process's memory before and after that scroll and back at the top.
# The product interface is built as usual; the measuring script (lists-page/probe.js) is put in
# front of it in a copy of the page, embedded into a separate build of the program.
# SORVEL_BENCH_DIST=<dir> measures another interface build (an older one, for comparison).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${SORVEL_BENCH_BUILD:-$ROOT/build/app-bench-lists}"
PAGE="$BUILD-page"
if [ -z "${SORVEL_BENCH_UNDER_X:-}" ]; then
  DIST="${SORVEL_BENCH_DIST:-}"
  if [ -z "$DIST" ]; then
    (cd "$ROOT" && npm run build >/dev/null)
    DIST="$ROOT/dist"
  fi
  rm -rf "$PAGE" && cp -r "$DIST" "$PAGE"
  # The probe imports the window tests' year of rows from beside itself.
  cp "$ROOT/e2e/lib/seed-year.mjs" "$PAGE/lists-seed.js"
  cp "$ROOT/bench/lists-page/probe.js" "$PAGE/lists-probe.js"
  sed -i 's#<head>#<head><script src="/lists-probe.js"></script>#' "$PAGE/index.html"
  cmake -S "$ROOT/host" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSORVEL_DIST_DIR="$PAGE" >/dev/null
  ninja -C "$BUILD" ${SORVEL_BENCH_JOBS:+-j "$SORVEL_BENCH_JOBS"} sorvel-dash >/dev/null
  # Xvfb gives its heap back to the system after each full-window image it is sent and faults
  # it in again for the next one: while a list scrolls that alone keeps it busy a whole core,
  # which is the test display's cost, not the window's. Only Xvfb keeps its heap;
  # SORVEL_BENCH_PLAIN_XVFB=1 measures with Xvfb as it comes.
  if [ -z "${SORVEL_BENCH_PLAIN_XVFB:-}" ]; then
    export GLIBC_TUNABLES=glibc.malloc.trim_threshold=536870912:glibc.malloc.mmap_threshold=536870912
  fi
  exec env SORVEL_BENCH_UNDER_X=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
fi
unset GLIBC_TUNABLES
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export XDG_DATA_HOME="$TMP/data" XDG_CACHE_HOME="$TMP/cache" XDG_CONFIG_HOME="$TMP/config"
export XDG_DOWNLOAD_DIR="$TMP/downloads" TZ=Asia/Jakarta
mkdir -p "$XDG_DOWNLOAD_DIR"

# Resident memory (kB) of the program's web processes: its descendants named WebKitWebProcess.
web_rss() {
  local app=$1 total=0 pids="$1" next pid
  while [ -n "$pids" ]; do
    next=""
    for pid in $pids; do
      for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
        next="$next $child"
        if grep -q WebKitWebProces /proc/"$child"/comm 2>/dev/null; then
          total=$((total + $(awk '/^VmRSS/ {print $2}' /proc/"$child"/status 2>/dev/null || echo 0)))
        fi
      done
    done
    pids=$next
  done
  echo "$total"
}

timeout "${SORVEL_BENCH_TIMEOUT:-3600}" "$BUILD/app/sorvel-dash" 2>"${SORVEL_BENCH_STDERR:-$TMP/err}" &
APP=$!
: >"$TMP/mem"
while kill -0 "$APP" 2>/dev/null; do
  for f in "$XDG_DOWNLOAD_DIR"/mem-*.txt; do
    [ -e "$f" ] || continue
    name=$(basename "$f" .txt)
    echo "${name#mem-} $(web_rss "$APP")" >>"$TMP/mem"
    rm -f "$f"
  done
  sleep 0.2
done
if ! wait "$APP" || [ ! -e "$XDG_DOWNLOAD_DIR/lists.json" ]; then
  echo "program failed or timed out:"; tail -20 "${SORVEL_BENCH_STDERR:-$TMP/err}"
  last=$(ls -v "$XDG_DOWNLOAD_DIR"/partial-*.json 2>/dev/null | tail -1)
  [ -n "$last" ] && { echo "measured so far:"; cat "$last"; echo; echo "memory (kB):"; cat "$TMP/mem"; }
  exit 1
fi
# The raw figures stay next to the build, to be read again.
cp "$XDG_DOWNLOAD_DIR/lists.json" "$BUILD/lists.json" 2>/dev/null || true
cp "$TMP/mem" "$BUILD/lists-mem.txt"
python3 - "$XDG_DOWNLOAD_DIR/lists.json" "$TMP/mem" <<'PY'
import json, statistics, sys
r = json.load(open(sys.argv[1]))
if "error" in r:
    sys.exit("measurement failed: " + r["error"])
mem = dict(line.split() for line in open(sys.argv[2]) if line.strip())
print(f"Long lists in the WebKitGTK window under Xvfb (seeded in {r['seedMs'] / 1000:.1f} s)")
for name, label in (("stock", "stock list, 10,000 lots"), ("deliveries", "deliveries, 30,000"),
                    ("recipes", "recipe bank, 500 recipes with covers")):
    runs = r["results"][name]
    med = lambda k: statistics.median(x[k] for x in runs)
    last = runs[-1]
    top, end, back = (int(mem.get(f"{name}-{k}", 0)) for k in ("top", "end", "back"))
    print(f"  {label}")
    each = lambda k: ", ".join(f"{x[k]:.0f}" for x in runs)
    print(f"    click to first rows drawn     {med('firstMs'):7.0f} ms  (runs {each('firstMs')})")
    print(f"    click to the page settled     {med('settledMs'):7.0f} ms  (runs {each('settledMs')})")
    hovered = r.get("hovered", {}).get(name, [])
    if hovered:
        hmed = lambda k: statistics.median(x[k] for x in hovered)
        heach = lambda k: ", ".join(f"{x[k]:.0f}" for x in hovered)
        print(f"    pointer on the item 150 ms before the click: first rows {hmed('firstMs'):.0f} ms "
              f"(runs {heach('firstMs')}), settled {hmed('settledMs'):.0f} ms (runs {heach('settledMs')})")
    print(f"    longest frame while opening   {med('openLongestFrameMs'):7.0f} ms")
    print(f"    rows in the page              {last['drawn']:7d} at the top, {last['drawnAtEnd']} at the end")
    idle, wheel = last["idleFrame"], last["wheel"]
    print(f"    frame with nothing changing   {idle['median']:7.0f} ms  (95th percentile {idle['p95']:.0f}, longest {idle['longest']:.0f}), right after the open")
    if "idleSettled" in last:
        calm = last["idleSettled"]
        print(f"    the same, 3 s later           {calm['median']:7.0f} ms  (95th percentile {calm['p95']:.0f}, longest {calm['longest']:.0f})")
    print(f"    wheel pace, 120 px a frame    {wheel['median']:7.0f} ms a frame  (95th percentile {wheel['p95']:.0f}, "
          f"longest {wheel['longest']:.0f}, {wheel['frames']} frames)")
    print(f"    screenful a frame to the end  {last['scrollMedianFrameMs']:7.0f} ms a frame  (95th percentile "
          f"{last['scrollP95FrameMs']:.0f}, longest {last['scrollLongestFrameMs']:.0f}; {last['scrollFrames']} frames "
          f"in {last['scrollMs'] / 1000:.1f} s)")
    print(f"    web process memory            {top / 1024:7.0f} MiB at the top, {end / 1024:.0f} MiB after the scroll, "
          f"{back / 1024:.0f} MiB back at the top 5 s later")
print("  goal: settled <= 300 ms after the rows arrive, no frame over 50 ms while scrolling")
PY
