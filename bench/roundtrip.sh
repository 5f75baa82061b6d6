#!/usr/bin/env bash
# Host round trips in the real window under Xvfb: 2,000 sequential "plugin:sql|select"
# of "SELECT 1" and 2,000 empty round trips (an ACL-refused command, answered at once),
# over the script message handler and over POST /__ipc/. The page is a measuring page
# built into the same program (separate build dir); the product has no bench command.
# The same page also writes a 5 MiB photo and saves 5,000 stock lots one upsert each.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build/app-bench"
if [ -z "${SORVEL_BENCH_UNDER_X:-}" ]; then
  cmake -S "$ROOT/host" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSORVEL_DIST_DIR="$ROOT/bench/roundtrip-page" >/dev/null
  ninja -C "$BUILD" sorvel-dash >/dev/null
  exec env SORVEL_BENCH_UNDER_X=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export XDG_DATA_HOME="$TMP/data" XDG_CACHE_HOME="$TMP/cache" XDG_CONFIG_HOME="$TMP/config"
export XDG_DOWNLOAD_DIR="$TMP/downloads"
timeout 300 "$BUILD/app/sorvel-dash" 2>"$TMP/err" || { echo "program failed:"; cat "$TMP/err"; exit 1; }
# The same 5 MiB on the same disk with cp, for comparison (cp does not sync; cp+sync does).
head -c 5242880 /dev/urandom >"$TMP/photo.bin"
cp_ms=$(python3 - "$TMP" <<'PY'
import subprocess, sys, time
tmp = sys.argv[1]
def mean(cmd, n=20):
    t = time.perf_counter()
    for i in range(n):
        subprocess.run(cmd, shell=True, check=True)
    return (time.perf_counter() - t) / n * 1000
print(f"{mean(f'cp {tmp}/photo.bin {tmp}/copy.bin'):.3f} {mean(f'cp {tmp}/photo.bin {tmp}/copy.bin && sync {tmp}/copy.bin'):.3f}")
PY
)
python3 - "$XDG_DOWNLOAD_DIR/roundtrip.json" $cp_ms <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
if "error" in r:
    sys.exit("measurement failed: " + r["error"])
print("2000 sequential calls each, mean per call (WebKitGTK window, Xvfb):")
for name, sel, empty in (("script message handler", r["selectScriptMs"], r["emptyScriptMs"]),
                         ("POST /__ipc/", r["selectPostMs"], r["emptyPostMs"])):
    print(f"  {name:24s} select {sel*1000:8.1f} us   empty {empty*1000:8.1f} us   "
          f"ratio select/empty {sel/empty:5.2f}")
print(f"  select: the script message handler takes {r['selectScriptMs']/r['selectPostMs']:.2f}x the time of POST")
cp_ms, cp_sync_ms = float(sys.argv[2]), float(sys.argv[3])
mib = lambda ms: 5 / (ms / 1000)
print("5 MiB photo, mean of 20:")
print(f"  plugin:fs|write_file from the page (temp file, fsync, rename): {r['writeFileMs']:8.1f} ms  {mib(r['writeFileMs']):7.1f} MiB/s")
print(f"  cp of the same file on the same disk:                         {cp_ms:8.1f} ms  {mib(cp_ms):7.1f} MiB/s")
print(f"  cp + sync:                                                    {cp_sync_ms:8.1f} ms  {mib(cp_sync_ms):7.1f} MiB/s")
print(f"{r['lots']} stock lots saved one upsert each (as the CSV import writes them): "
      f"{r['importLotsMs']/1000:.2f} s ({r['importLotsMs']/r['lots']:.2f} ms per lot)")
PY
