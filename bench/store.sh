#!/usr/bin/env bash
# The record store in the real window under Xvfb: 10,000 stock lots listed with their
# ingredient and supplier against the plain select of the same lots (median of 7 each), each
# next to `sqlite3 -json` of the same queries on the same file, one plain read taken apart
# (the host's shares from its Server-Timing header, the hand-off through WebKit to the page,
# JSON.parse, the row mapping now and as it was), and a CSV import of 5,000 lots through the
# import dialog's own path (read, validate, submit; median of 3) next to one host call that
# upserts the same rows with json_each. The measuring page is built from the program's own
# modules into a separate build of the program.
#   SORVEL_BENCH_HOST_SRC=<folder>  the host sources to build (an earlier checkout's host/, to
#                                   measure before and after in one session)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
HOST_SRC="${SORVEL_BENCH_HOST_SRC:-$ROOT/host}"
BUILD="${SORVEL_BENCH_BUILD:-$ROOT/build/app-bench-store}"
export SORVEL_BENCH_BUILD="$BUILD"
if [ -z "${SORVEL_BENCH_UNDER_X:-}" ]; then
  command -v sqlite3 >/dev/null || { echo "sqlite3 shell not found" >&2; exit 1; }
  (cd "$ROOT" && npx vite build --config bench/store-page/vite.config.ts)
  cmake -S "$HOST_SRC" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSORVEL_DIST_DIR="$ROOT/build/bench-store-page" >/dev/null
  ninja -C "$BUILD" sorvel-dash >/dev/null
  exec env SORVEL_BENCH_UNDER_X=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
fi
TMP=$(mktemp -d)
trap '[ -n "${SORVEL_BENCH_KEEP:-}" ] && cp "$(find "$TMP/data" -name sorvel.db)" "$SORVEL_BENCH_KEEP"; rm -rf "$TMP"' EXIT
export XDG_DATA_HOME="$TMP/data" XDG_CACHE_HOME="$TMP/cache" XDG_CONFIG_HOME="$TMP/config"
export XDG_DOWNLOAD_DIR="$TMP/downloads" TZ=Asia/Jakarta SORVEL_IPC_TIMING=1
timeout 600 "$BUILD/app/sorvel-dash" 2>"$TMP/err" || { echo "program failed:"; cat "$TMP/err"; exit 1; }
python3 - "$XDG_DOWNLOAD_DIR/store.json" "$XDG_DATA_HOME" <<'PY'
import glob, json, statistics, subprocess, sys, time
r = json.load(open(sys.argv[1]))
if "error" in r:
    sys.exit("measurement failed: " + r["error"])
found = glob.glob(sys.argv[2] + "/**/sorvel.db", recursive=True)
if not found:
    sys.exit("the program's database was not found")

def literal(v):
    if v is None:
        return "NULL"
    if isinstance(v, str):
        return "'" + v.replace("'", "''") + "'"
    return repr(v)

def cli_ms(statements, runs=7):
    """Median wall time of one `sqlite3 -json` process running the statements."""
    script = ""
    for st in statements:
        script += ".parameter clear\n"
        for i, v in enumerate(st["params"]):
            script += f".parameter set ${i + 1} {literal(v)}\n"
        script += st["sql"] + ";\n"
    times = []
    for _ in range(runs + 1):
        t0 = time.perf_counter()
        subprocess.run(["sqlite3", "-json", found[0]], input=script.encode(), check=True,
                       stdout=subprocess.DEVNULL)
        times.append((time.perf_counter() - t0) * 1000)
    return statistics.median(times[1:])

plain_cli = cli_ms(r["plainSql"])
joined_cli = cli_ms(r["joinedSql"])
s = lambda ms: f"{ms/1000:7.3f} s"
m = lambda ms: f"{ms:7.1f} ms"
print(f"WebKitGTK window under Xvfb; {r['listLots']} stock lots (seeded in {s(r['seedLotsMs'])} by bulkUpsertStocks)")
print(f"  plain select (listStocks)                       {s(r['plainMs'])}   "
      f"sqlite3 -json {s(plain_cli)}   ratio {r['plainMs']/plain_cli:.2f}x (goal <= 0.25 s, <= 2x)")
print(f"  joined with ingredient and supplier             {s(r['joinedMs'])}   "
      f"sqlite3 -json {s(joined_cli)}   ratio {r['joinedMs']/joined_cli:.2f}x; "
      f"{r['joinedMs']/r['plainMs']:.2f}x the plain select (goal <= 1.2x)")
b = r["plainSteps"]
h = b["host"]
print(f"  one plain read taken apart ({b['bytes']/1e6:.1f} MB of reply text"
      f"{', handed over as a script argument' if b.get('pushed') else ''}; median of 7):")
print(f"    total, request to records                     {m(b['totalMs'])}")
if "host" in h:
    print(f"    host: statement, rows to text (cmd)           {m(h['cmd'])}")
    print(f"    host: reply envelope (reply)                  {m(h['reply'])}")
    print(f"    host: hand-off to the main loop (hop)         {m(h['hop'])}")
    print(f"    host: in all, request in to reply out         {m(h['host'])}")
    print(f"    WebKit: request to host, reply to the page    {m(b['fetchMs'] + b['textMs'] - h['host'])}")
else:
    print(f"    (this host sends no Server-Timing header)")
    print(f"    request to reply read (host and WebKit)       {m(b['fetchMs'] + b['textMs'])}")
print(f"    page: JSON.parse                              {m(b['parseMs'])}")
print(f"    page: row mapping                             {m(b['mapMs'])}   (as it was: {m(b['earlierMapMs'])})")
print(f"CSV import of {r['importLots']} lots ({r['importedRows']} rows written)")
print(f"  dialog path: read + validate + submit           {s(r['importMs'])}   "
      f"(validate {s(r['validateMs'])}; goal <= 0.5 s)")
print(f"  one host call, json_each upsert ({r['jsonEachRows']} rows)   {s(r['jsonEachMs'])}")
PY
