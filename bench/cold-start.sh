#!/usr/bin/env bash
# Cold start under Xvfb: time from exec until the page has opened the database (the
# migration ledger holds 4 rows), over fresh data folders; then the stripped size of
# the executable.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build/app-release"
RUNS=${RUNS:-5}
if [ -z "${SORVEL_BENCH_UNDER_X:-}" ]; then
  [ -f "$ROOT/dist/index.html" ] || { echo "no interface build: run npm run build"; exit 1; }
  cmake -S "$ROOT/host" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  ninja -C "$BUILD" sorvel-dash >/dev/null
  cc -O2 -o "$BUILD/wm-close" "$ROOT/tests/smoke/wm-close.c" -lX11
  exec env SORVEL_BENCH_UNDER_X=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0"
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
times=()
for i in $(seq 1 "$RUNS"); do
  export XDG_DATA_HOME="$TMP/$i/data" XDG_CACHE_HOME="$TMP/$i/cache" XDG_CONFIG_HOME="$TMP/$i/config"
  db="$XDG_DATA_HOME/id.sorvel.dashboard/sorvel.db"
  start=$(date +%s%N)
  "$BUILD/app/sorvel-dash" 2>/dev/null &
  pid=$!
  until [ "$(sqlite3 "$db" 'SELECT count(*) FROM _sorvel_migrations WHERE success' 2>/dev/null)" = 4 ]; do
    kill -0 $pid 2>/dev/null || { echo "the program ended early"; exit 1; }
    sleep 0.01
  done
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  times+=("$ms")
  win=$(xwininfo -root -children | awk '/"SORVEL Dashboard":/ {print $1}' | while read -r id; do
    xprop -id "$id" WM_NORMAL_HINTS | grep -q "minimum size: 1024 by 768" && echo "$id"; done | head -1)
  "$BUILD/wm-close" "$win"; wait $pid || true
done
printf 'exec -> database opened by the page (fresh folders, 4 migrations): %s ms' "${times[*]}"
printf '  mean %d ms\n' $(( $(IFS=+; echo "$(( ${times[*]} ))") / ${#times[@]} ))
strip -o "$TMP/sorvel-dash" "$BUILD/app/sorvel-dash"
echo "stripped executable: $(stat -c %s "$TMP/sorvel-dash") bytes (embedded interface included)"
