#!/usr/bin/env bash
# Prints the seconds from `bash scripts/start.sh` to the program's window on screen, under a
# virtual X server with an empty home (so every run starts from the same data):
#   bash scripts/time-to-window.sh [runs]
# SORVEL_TTW_START replaces the start command (e.g. "build/host/app/sorvel-dash" for the
# program's own share).
# Each run ends the program once its window is there. Build output goes to stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1}
if [ -z "${SORVEL_TTW_UNDER_X:-}" ]; then
  exec env SORVEL_TTW_UNDER_X=1 xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$@"
fi
for _ in $(seq "$runs"); do
  home=$(mktemp -d)
  t0=$(date +%s.%N)
  HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
    XDG_CACHE_HOME=$home/.cache ${SORVEL_TTW_START:-bash scripts/start.sh} >&2 &
  pid=$!
  until xwininfo -root -tree 2>/dev/null | grep -q '"SORVEL'; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window opened" >&2; exit 1; }
    sleep 0.02
  done
  t1=$(date +%s.%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$home"
  echo "time to window: $(echo "$t1 - $t0" | bc -l | xargs printf '%.2f') s (load $(cut -d' ' -f1-3 /proc/loadavg))"
done
