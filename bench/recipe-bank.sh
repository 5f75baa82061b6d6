#!/usr/bin/env bash
# The recipe bank with 500 active recipes, each carrying an 800 px JPEG cover, in the real
# window under Xvfb: time from clicking "Resep" to the table's first screenful drawn, and the
# size of the list query's reply (the list leaves the cover column out), next to the same
# recipes without covers (3 runs each).
# The product interface is built as usual; a measuring script is put in front of it in a
# copy of the page, embedded into a separate build of the program.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build/app-bench-recipes"
PAGE="$ROOT/build/recipe-bank-page"
if [ -z "${SORVEL_BENCH_UNDER_X:-}" ]; then
  (cd "$ROOT" && npm run build >/dev/null)
  rm -rf "$PAGE" && cp -r "$ROOT/dist" "$PAGE"
  cp "$ROOT/bench/recipe-bank-probe.js" "$PAGE/recipe-bank-probe.js"
  sed -i 's#<head>#<head><script src="/recipe-bank-probe.js"></script>#' "$PAGE/index.html"
  cmake -S "$ROOT/host" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSORVEL_DIST_DIR="$PAGE" >/dev/null
  ninja -C "$BUILD" sorvel-dash >/dev/null
  exec env SORVEL_BENCH_UNDER_X=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export XDG_DATA_HOME="$TMP/data" XDG_CACHE_HOME="$TMP/cache" XDG_CONFIG_HOME="$TMP/config"
export XDG_DOWNLOAD_DIR="$TMP/downloads"
timeout 600 "$BUILD/app/sorvel-dash" 2>"$TMP/err" || { echo "program failed:"; tail -20 "$TMP/err"; exit 1; }
python3 - "$XDG_DOWNLOAD_DIR/recipe-bank.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
if "error" in r:
    sys.exit("measurement failed: " + r["error"])
print(f"Recipe bank, {r['covers'][0]['rows']} active recipes (WebKitGTK window, Xvfb); "
      f"cover {r['coverBytes'] / 1024:.0f} KiB as data address")
for name, runs in (("with covers", r["covers"]), ("without covers", r["plain"])):
    ms = lambda key: ", ".join(f"{x[key]:.0f}" for x in runs)
    query = min(x["replyMs"] for x in runs)
    print(f"  {name}: list reply {runs[0]['replyBytes'] / 1024 / 1024:.2f} MiB (list query alone {query:.0f} ms); "
          f"with the cover column it would be {runs[0]['fullReplyBytes'] / 1024 / 1024:.2f} MiB")
    print(f"    click to the frame with placeholder rows: {ms('screenMs')} ms")
    print(f"    click to the table drawn (first 20 rows): {ms('firstMs')} ms")
    print(f"    click to the frame showing them:          {ms('ms')} ms")
print("  goal: table drawn within 1000 ms")
PY
