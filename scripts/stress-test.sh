#!/usr/bin/env bash
# Runs the README's test command (scripts/test.sh) N times from a fresh clone of this checkout's
# HEAD, each run held to two cores (taskset) with two CPU-bound processes busy on the same two
# cores, as on a small machine doing other work. Prints each run's result and seconds, then every
# test that failed at least once. A run's whole output stays in its log.
#
#   bash scripts/stress-test.sh [N]        N runs in a row (default 3) on cores 0 and 1
#   STRESS_SIDE_BY_SIDE=1 bash scripts/stress-test.sh [N]
#                                          the N runs at once, each on two cores of its own
#                                          (0-1, 2-3, …), for a machine with 2N cores or more
#   STRESS_E2E_ONLY=1 bash scripts/stress-test.sh [N]
#                                          only the end-to-end suite: one fresh clone is built
#                                          once, then its suite runs N times side by side, each
#                                          on two cores of its own with two busy loops; every
#                                          failed test is printed with its trace
#   STRESS_LOGS=<folder>                   where the logs go (default: a new temporary folder)
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
N=${1:-3}
[[ $N =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [runs]" >&2; exit 2; }
command -v taskset >/dev/null || { echo "taskset (util-linux) is missing" >&2; exit 2; }
CORES=$(nproc --all)
if [ -n "${STRESS_SIDE_BY_SIDE:-}${STRESS_E2E_ONLY:-}" ] && [ $((2 * N)) -gt "$CORES" ]; then
  echo "$N runs side by side need $((2 * N)) cores; this machine has $CORES" >&2
  exit 2
fi
LOGS=${STRESS_LOGS:-$(mktemp -d /tmp/sorvel-stress-XXXXXX)}
mkdir -p "$LOGS"
COMMIT=$(git -C "$ROOT" rev-parse --short HEAD)
echo "stress test of $COMMIT: $N run(s), two cores each with two busy processes beside; logs in $LOGS"

HOGS=()
stop_hogs() {
  [ ${#HOGS[@]} -gt 0 ] && kill "${HOGS[@]}" 2>/dev/null
  HOGS=()
}
trap stop_hogs EXIT
trap 'stop_hogs; exit 130' INT TERM

# Two busy loops on the cores $1, their pids added to the caller's `hogs` and to HOGS.
start_hogs() {
  for _ in 1 2; do
    taskset -c "$1" bash -c 'while :; do :; done' &
    hogs+=($!)
  done
  HOGS+=("${hogs[@]}")
}

# One run: a fresh clone, two busy loops on the run's cores, the test command on the same cores.
run_one() {
  local i=$1 cores=$2 dir log start rc
  dir=$(mktemp -d /tmp/sorvel-stress-clone-XXXXXX)
  log="$LOGS/run-$i.log"
  git clone -q "$ROOT" "$dir/repo" || { echo "run $i: clone failed" >"$log"; return 1; }
  local hogs=()
  start_hogs "$cores"
  start=$EPOCHSECONDS
  echo "$dir/repo" >"$LOGS/run-$i.dir"
  (cd "$dir/repo" && SORVEL_E2E_OUT="$LOGS/out-$i" taskset -c "$cores" bash scripts/test.sh) >"$log" 2>&1
  rc=$?
  kill "${hogs[@]}" 2>/dev/null
  echo "$rc $((EPOCHSECONDS - start))" >"$LOGS/run-$i.result"
  # The clone's build is large; its log is what a failure needs.
  rm -rf "$dir"
  return $rc
}

# The names of what failed in a run's log: ctest, Vitest, Playwright (end-to-end tests, with the
# trace of each, made absolute against the run's folder $2), the window smoke test.
failures_of() {
  local plain
  export RUN_DIR=${2:-}
  plain=$(sed 's/\x1b\[[0-9;]*m//g' "$1")
  {
    sed -n '/The following tests FAILED:/,/^Errors while running CTest/p' <<<"$plain" |
      sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \((.*)\)$/ctest: \1 (\2)/p'
    sed -nE 's/^ *FAIL +(src\/[^ ]+\.test\.tsx?) +> +(.*)$/vitest: \1 > \2/p' <<<"$plain"
    # Playwright's list reporter names each failed test in its summary:
    #   1) e2e/tests/x.test.mjs:12:3 › group › title ───
    # and its trace below it as "attachment #n: trace … <path>".
    perl -CSD -Mutf8 -ne '
      if (/^\s*\d+\) \S*?([^\/\s]+\.test\.mjs):\d+:\d+ › (.*?)\s*─*\s*$/) {
        print "$name\n" if $name;
        $name = "e2e: $1 > $2";
      } elsif ($name && /attachment #\d+: trace/) {
        $want = 1;
      } elsif ($name && $want && /^\s*(\S+trace\.zip)\s*$/) {
        my $p = $1;
        # Relative to the run folder, which may be gone: made absolute by its words alone.
        $p = "$ENV{RUN_DIR}/$p" if $ENV{RUN_DIR} && $p !~ m{^/};
        my @out;
        for (split m{/}, $p) { next if $_ eq "" || $_ eq "."; if ($_ eq "..") { pop @out } else { push @out, $_ } }
        $p = "/" . join("/", @out) if $p =~ m{^/};
        print "$name  trace $p\n"; $name = ""; $want = 0;
      } elsif ($name && /^\s*\d+ (failed|passed|flaky|skipped|did not run)/) {
        print "$name\n"; $name = "";
      }
      END { print "$name\n" if $name }
    ' <<<"$plain"
    sed -nE 's/^FAIL (.*)$/smoke: \1/p' <<<"$plain"
  } | sort -u
}

# The end-to-end suite alone: one clone built once, its suite N times at once.
if [ -n "${STRESS_E2E_ONLY:-}" ]; then
  dir=$(mktemp -d /tmp/sorvel-stress-clone-XXXXXX)
  git clone -q "$ROOT" "$dir/repo" || { echo "clone failed" >&2; exit 1; }
  echo "building the clone once (log $LOGS/build.log)"
  if ! (cd "$dir/repo" && bash scripts/build.sh && npm run build:harness) >"$LOGS/build.log" 2>&1; then
    echo "the build failed; see $LOGS/build.log" >&2
    exit 1
  fi
  e2e_one() {
    local i=$1 cores=$2 hogs=() start rc
    start_hogs "$cores"
    start=$EPOCHSECONDS
    echo "$dir/repo" >"$LOGS/run-$i.dir"
    (cd "$dir/repo" && TZ=Asia/Jakarta SORVEL_E2E_OUT="$LOGS/out-$i" \
      SORVEL_TESTSERVER="$dir/repo/build/host/testserver/sorvel-testserver" \
      taskset -c "$cores" npx playwright test) >"$LOGS/run-$i.log" 2>&1
    rc=$?
    kill "${hogs[@]}" 2>/dev/null
    echo "$rc $((EPOCHSECONDS - start))" >"$LOGS/run-$i.result"
  }
  pids=()
  for i in $(seq 1 "$N"); do
    e2e_one "$i" "$((2 * i - 2)),$((2 * i - 1))" &
    pids+=($!)
  done
  wait "${pids[@]}"
  stop_hogs
  # The traces stay in the logs folder; the clone's build goes.
  rm -rf "$dir"
elif [ -n "${STRESS_SIDE_BY_SIDE:-}" ]; then
  pids=()
  for i in $(seq 1 "$N"); do
    run_one "$i" "$((2 * i - 2)),$((2 * i - 1))" &
    pids+=($!)
  done
  wait "${pids[@]}"
else
  for i in $(seq 1 "$N"); do run_one "$i" 0,1; done
fi
stop_hogs

echo
echo "=== runs"
failed_runs=0
for i in $(seq 1 "$N"); do
  read -r rc secs <"$LOGS/run-$i.result" 2>/dev/null || { rc=1; secs=?; }
  if [ "$rc" = 0 ]; then
    printf 'run %d: passed in %s s\n' "$i" "$secs"
  else
    printf 'run %d: FAILED (exit %s) after %s s, log %s\n' "$i" "$rc" "$secs" "$LOGS/run-$i.log"
    failed_runs=$((failed_runs + 1))
  fi
  grep -A12 '^=== seconds per step' "$LOGS/run-$i.log" | sed 's/^/    /'
  # Playwright's tally (end-to-end runs).
  sed 's/\x1b\[[0-9;]*m//g' "$LOGS/run-$i.log" | grep -E '^ +[0-9]+ (passed|failed|flaky|skipped|did not run)' |
    sed 's/^ */    /'
done
echo
echo "=== tests that failed at least once"
for i in $(seq 1 "$N"); do failures_of "$LOGS/run-$i.log" "$(cat "$LOGS/run-$i.dir" 2>/dev/null)" | sed "s/\$/  (run $i)/"; done |
  sort | awk '{ print } END { if (NR == 0) print "none" }'
[ "$failed_runs" = 0 ]
