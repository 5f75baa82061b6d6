#!/usr/bin/env bash
# Smoke test of the desktop program under a virtual X server:
#  1. without a display the program exits with 101; desktop-file-validate accepts the
#     menu entry;
#  2. with the real interface: the window opens at 1440x900 with a 1024x768 minimum and
#     carries the program's icon (32 and 128 pixels),
#     the page opens the database (22 tables, 4 migrations), a screenshot is taken,
#     and closing the window (WM_DELETE_WINDOW, as a window manager's close button)
#     ends the program with 0;
#  3. with a facilities page built into the same program: host commands, raw-body
#     POST, photo addresses, routes, pop-ups, clipboard, downloads without overwriting,
#     the print dialog, and local storage surviving a restart (exit through the host's
#     exit command).
# Screenshots go to tests/smoke/out/.
#
# SORVEL_APP names the program to test; the facilities program "sorvel-dash-facilities"
# built beside it (same build, the facilities page embedded) runs part 3. Without
# SORVEL_APP both are built into build/app.
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
# The program checks for updates a few seconds after its page opens. Under test that request goes
# to a closed port on this machine (as a proxy, which the updater's HTTP client honours) and never
# to the real update address.
export https_proxy=http://127.0.0.1:9 HTTPS_PROXY=http://127.0.0.1:9 ALL_PROXY= NO_PROXY= no_proxy=
OUT="$ROOT/tests/smoke/out"
WM_CLOSE="$ROOT/build/wm-close"
SCREEN="-screen 0 1600x1000x24"

if [ -z "${SORVEL_SMOKE_UNDER_X:-}" ]; then
  mkdir -p "$OUT" "$ROOT/build"
  if [ -z "${SORVEL_APP:-}" ]; then
    [ -f "$ROOT/dist/index.html" ] || { echo "FAIL no interface build: run npm run build"; exit 1; }
    cmake -S "$ROOT/host" -B "$ROOT/build/app" -G Ninja >/dev/null &&
      ninja -C "$ROOT/build/app" sorvel-dash sorvel-dash-facilities >/dev/null ||
      { echo "FAIL build of the program"; exit 1; }
    SORVEL_APP="$ROOT/build/app/app/sorvel-dash"
  fi
  export SORVEL_APP
  export SORVEL_FACILITIES_APP="$(dirname "$SORVEL_APP")/sorvel-dash-facilities"
  [ -x "$SORVEL_APP" ] || { echo "FAIL no program at $SORVEL_APP"; exit 1; }
  [ -x "$SORVEL_FACILITIES_APP" ] ||
    { echo "FAIL no facilities program at $SORVEL_FACILITIES_APP"; exit 1; }
  cc -Wall -o "$WM_CLOSE" "$ROOT/tests/smoke/wm-close.c" -lX11 || { echo "FAIL wm-close"; exit 1; }

  # No display at all.
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$SORVEL_APP" 2>&1 >/dev/null)
  rc=$?
  if [ $rc -eq 101 ] && grep -q "error while running the application" <<<"$err"; then
    echo "PASS without a display: exit 101 ($err)"
  else
    echo "FAIL without a display: exit $rc ($err)"; nodisplay_failed=1
  fi
  # The menu entry that `cmake --install` puts in place.
  if err=$(desktop-file-validate "$ROOT/host/app/linux/sorvel-dash.desktop" 2>&1); then
    echo "PASS desktop-file-validate accepts host/app/linux/sorvel-dash.desktop"
  else
    echo "FAIL desktop-file-validate: $err"; nodisplay_failed=1
  fi
  SORVEL_SMOKE_UNDER_X=1 xvfb-run -a -s "$SCREEN" "$0"
  rc=$?
  [ -z "${nodisplay_failed:-}" ] && [ $rc -eq 0 ] && echo "SMOKE PASSED" || { echo "SMOKE FAILED"; exit 1; }
  exit 0
fi

failed=0
pass() { echo "PASS $*"; }
fail() { echo "FAIL $*"; failed=1; }
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Polls a command until it succeeds; $1 = seconds.
waitFor() {
  local limit=$1; shift
  for _ in $(seq 1 $((limit * 5))); do "$@" && return 0; sleep 0.2; done
  return 1
}
# The id of a mapped top-level window with this exact title; with a second argument,
# only one whose size hints carry that minimum ("1024 by 768": the window main, since
# the print pop-ups carry the same title until their page names one).
windowId() {
  xwininfo -root -children 2>/dev/null | awk -v t="\"$1\":" 'index($0, t) {print $1}' |
    while read -r id; do
      xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" || continue
      [ -n "${2:-}" ] && ! xprop -id "$id" WM_NORMAL_HINTS | grep -q "minimum size: $2" && continue
      echo "$id"; break
    done
}
mainId() { windowId "SORVEL Dashboard" "1024 by 768"; }
hasMain() { [ -n "$(mainId)" ]; }
hasWindow() { [ -n "$(windowId "$1")" ]; }
# Closes the window like a window manager and waits for the program's exit code.
closeAndWait() {  # $1 = window id, $2 = pid
  "$WM_CLOSE" "$1" || return 99
  for _ in $(seq 1 75); do kill -0 "$2" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$2" 2>/dev/null && { kill -KILL "$2"; return 98; }
  wait "$2"
}
ledgerReady() {
  local db=$1
  [ -f "$db" ] || return 1
  local tables rows
  tables=$(sqlite3 "$db" "SELECT count(*) FROM sqlite_master WHERE type='table'
    AND name NOT LIKE 'sqlite_%' AND name <> '_sorvel_migrations'" 2>/dev/null) || return 1
  rows=$(sqlite3 "$db" "SELECT count(*) FROM _sorvel_migrations WHERE success" 2>/dev/null) || return 1
  [ "$tables" = 22 ] && [ "$rows" = 4 ]
}

# ---- the program with the real interface ----
export XDG_DATA_HOME="$TMP/a/data" XDG_CACHE_HOME="$TMP/a/cache" XDG_CONFIG_HOME="$TMP/a/config"
export XDG_DOWNLOAD_DIR="$TMP/a/downloads"
DB="$XDG_DATA_HOME/id.sorvel.dashboard/sorvel.db"
"$SORVEL_APP" 2>"$TMP/a.err" &
pid=$!
if waitFor 20 hasMain; then
  win=$(mainId)
  size=$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
  [ "$size" = 1440x900 ] && pass "window \"SORVEL Dashboard\" opens at $size" ||
    fail "window size $size, expected 1440x900"
  pass "window minimum size 1024x768 (size hints)"
  icons() { xprop -id "$win" _NET_WM_ICON 2>/dev/null | grep -o "Icon ([0-9]* x [0-9]*)" | tr '\n' ' '; }
  hasIcons() { [ "$(icons)" = "Icon (32 x 32) Icon (128 x 128) " ]; }
  waitFor 10 hasIcons && pass "the window carries the program's icon: $(icons)" ||
    fail "the window's icon (_NET_WM_ICON): '$(icons)', expected 32 and 128 pixels"
  if waitFor 30 ledgerReady "$DB"; then
    pass "the page opened $DB: 22 tables, 4 migrations recorded"
  else
    fail "database not ready: $(sqlite3 "$DB" .tables 2>&1 | tr -s ' \n' ' ')"
  fi
  # The interface boots after the database opens: wait until the window is no longer blank.
  drawn() {
    import -window "$win" "$OUT/window.png" 2>/dev/null || return 1
    [ "$(convert "$OUT/window.png" -format '%[fx:standard_deviation>0.02]' info:)" = 1 ]
  }
  waitFor 30 drawn && pass "the interface is drawn: tests/smoke/out/window.png" ||
    fail "the window stayed blank (tests/smoke/out/window.png)"
  closeAndWait "$win" "$pid"
  rc=$?
  [ $rc -eq 0 ] && pass "closing the window exits with 0" || fail "closing the window exited with $rc"
else
  fail "no window with a 1024x768 minimum appeared"; kill "$pid" 2>/dev/null; cat "$TMP/a.err"
fi

# ---- the same program with the facilities page ----
export XDG_DATA_HOME="$TMP/b/data" XDG_CACHE_HOME="$TMP/b/cache" XDG_CONFIG_HOME="$TMP/b/config"
export XDG_DOWNLOAD_DIR="$TMP/b/downloads"
"$SORVEL_FACILITIES_APP" 2>"$TMP/b.err" &
pid=$!
RESULTS="$XDG_DOWNLOAD_DIR/smoke-results.json"
if waitFor 30 test -s "$XDG_DOWNLOAD_DIR/smoke-results (1).json"; then
  pass "two downloads of one name: smoke-results.json and smoke-results (1).json"
  cmp -s "$RESULTS" "$XDG_DOWNLOAD_DIR/smoke-results (1).json" || fail "the second download differs"
  python3 - "$RESULTS" <<'PY' || failed=1
import json, sys
r = json.load(open(sys.argv[1]))
ok = True
def check(name, cond, shown):
    global ok
    print(("PASS " if cond else "FAIL ") + name + ": " + json.dumps(shown))
    ok = ok and cond
check("bridge transport", r["transport"] == "webkit", r["transport"])
check("refused command answers plain text", r["refused"] == {"ok": False, "error": "Command plugin:nope|x not allowed by ACL"}, r["refused"])
check("malformed arguments refused", not r["badArgs"]["ok"] and "must be a string" in r["badArgs"]["error"], r["badArgs"])
check("plugin:sql|load", r["load"] == {"ok": True, "value": "sqlite:sorvel.db"}, r["load"])
check("plugin:sql|select through the bridge", r["select"] == {"ok": True, "value": [{"one": 1}]}, r["select"])
check("a large select arrives whole beside the answer", r.get("largeSelect") == {"rows": 4000, "last": {"n": 4000, "t": "Bayam \"segar\" é 4000"}, "delivered": True, "body": 0}, r.get("largeSelect"))
check("raw-body write_file over POST", r["writeFile"] == {"ok": True, "value": None}, r["writeFile"])
check("photo address serves the file", r.get("photo") == {"status": 200, "type": "image/png", "same": True}, r.get("photo"))
check("photo address shows as an image", r.get("photoImage") == {"ok": True, "value": "2x2"}, r.get("photoImage"))
check("no file outside photos is served", r.get("photoOutside") == 404 and r.get("photoClimb") == 404, [r.get("photoOutside"), r.get("photoClimb")])
check("host commands need POST", r["ipcGet"] == 405, r["ipcGet"])
check("router addresses answer with index.html", r["routeFallback"] == {"status": 200, "index": True}, r["routeFallback"])
check("print pop-up opens, takes a document and closes", r["popup"] == {"text": "LBL-001", "print": True, "closed": True}, r["popup"])
check("pop-up to another origin refused", r["foreignPopup"] is True, r["foreignPopup"])
for key in ("popupProbeWithOpener", "popupProbeOpenerCut"):
    p = r.get(key) or {}
    reached = [k for k, v in p.items() if k.startswith("via") and v == "ROWS"]
    check(key + ": no host message handler and no opener in the pop-up",
          p.get("handler") == "undefined" and p.get("opener") == "null", p)
    check(key + ": the pop-up's script gets no rows from the host", bool(p) and not reached, reached or p)
check("a pop-up's own button closes it", r.get("popupSelfClose") is True, r.get("popupSelfClose"))
check("clipboard write and read", r["clipboard"] == {"ok": True, "value": "sorvel-smoke"}, r["clipboard"])
print("INFO camera (no capture device under Xvfb): " + json.dumps(r["camera"]))
sys.exit(0 if ok else 1)
PY
else
  fail "the facilities page sent no results"; cat "$TMP/b.err"
fi
if waitFor 15 hasWindow "Print"; then
  import -window root "$OUT/print-dialog.png"
  pass "window.print() in a pop-up shows the print dialog (tests/smoke/out/print-dialog.png)"
else
  fail "no print dialog appeared"
fi
win=$(mainId)
if [ -n "$win" ]; then
  closeAndWait "$win" "$pid"
  rc=$?
  [ $rc -eq 0 ] && pass "closing the window while the print dialog is open exits with 0" ||
    fail "closing exited with $rc"
else
  fail "main window gone"; kill "$pid" 2>/dev/null
fi
sqlite3 "$XDG_DATA_HOME/id.sorvel.dashboard/sorvel.db" "PRAGMA integrity_check" | grep -qx ok &&
  pass "database intact after close" || fail "database integrity"

# Second start on the same folders: the page finds its local storage and ends through
# the host's exit command with code 7.
"$SORVEL_FACILITIES_APP" 2>"$TMP/c.err" &
pid=$!
for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$pid" 2>/dev/null; then
  fail "second start did not end"; kill "$pid"
else
  wait "$pid"; rc=$?
  [ $rc -eq 7 ] && pass "local storage survives a restart; plugin:process|exit {code: 7} exits with 7" ||
    fail "second start exited with $rc (7 expected)"
fi
exit $failed
