#!/usr/bin/env bash
# What a second start skips, and what it must never skip.
#  1. scripts/build.sh in a small copy of the tree, with npm, cmake, dpkg-query and apt-get
#     replaced by stubs that log their calls: the interface build runs exactly when one of
#     its inputs (or dist/) changed in content, the configure step only for a new or
#     differently configured build folder, the package check in one query, installing
#     only what is missing.
#  2. The embedding generator (its path is the first argument; part 2 is skipped without
#     it): an unchanged folder leaves its output untouched (so ninja compiles and links
#     nothing), any change in content, names or files rewrites it, and its cache holds
#     only the blobs of the current files.
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
EMBEDGEN=${1:-}
WORK=$(mktemp -d)
# KEEP=1 leaves the fixture in place for a look after a failure.
if [ -n "${KEEP:-}" ]; then echo "fixture: $WORK"; else trap 'rm -rf "$WORK"' EXIT; fi
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
pass() { echo "ok   $*"; }

# --- 1. build.sh with stub tools -----------------------------------------------------------
TREE=$WORK/tree
BIN=$WORK/bin
mkdir -p "$TREE/scripts" "$TREE/src/app" "$TREE/public" "$TREE/e2e/harness" "$TREE/node_modules" "$BIN"
cp "$ROOT/scripts/build.sh" "$ROOT/scripts/install-deps.sh" "$TREE/scripts/"
echo '<div id="root"></div>' >"$TREE/index.html"
echo '{"name":"fixture"}' >"$TREE/package.json"
echo '{"lockfileVersion":3}' >"$TREE/package-lock.json"
echo '{"compilerOptions":{}}' >"$TREE/tsconfig.json"
echo 'export default {};' >"$TREE/vite.config.ts"
echo 'export const a = 1;' >"$TREE/src/app/a.tsx"
echo 'export const h = 1;' >"$TREE/e2e/harness/main.tsx"
echo '<svg/>' >"$TREE/public/icon.svg"
touch -d '2000-01-01' "$TREE/package-lock.json"
echo '{}' >"$TREE/node_modules/.package-lock.json"

# The interface build: dist/ from the sources, or a failure when asked to fail.
cat >"$BIN/npm" <<'EOF'
#!/usr/bin/env bash
echo "npm $*" >>"$STUB_LOG"
if [ "$*" = "run build" ]; then
  [ -z "${STUB_FAIL_BUILD:-}" ] || exit 1
  rm -rf dist && mkdir -p dist/assets && cat index.html >dist/index.html &&
    find src -type f | LC_ALL=C sort | xargs cat >dist/assets/index.js
fi
EOF
cat >"$BIN/cmake" <<'EOF'
#!/usr/bin/env bash
echo "cmake $1" >>"$STUB_LOG"
if [ "$1" = "-S" ]; then
  mkdir -p build/host && touch build/host/build.ninja
  printf '%s\n' CMAKE_BUILD_TYPE:STRING=RelWithDebInfo SORVEL_BUILD_INTERFACE:BOOL=ON \
    SORVEL_BUILD_DESKTOP:BOOL=ON >build/host/CMakeCache.txt
fi
EOF
# Every package is installed except those named in STUB_MISSING.
cat >"$BIN/dpkg-query" <<'EOF'
#!/usr/bin/env bash
echo "dpkg-query" >>"$STUB_LOG"
shift 2
for p in "$@"; do
  case " ${STUB_MISSING:-} " in *" $p "*) echo "dpkg-query: no packages found matching $p" >&2 ;;
  *) printf '%s\tinstall ok installed\n' "$p" ;; esac
done
[ -z "${STUB_MISSING:-}" ]
EOF
cat >"$BIN/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STUB_LOG"
EOF
printf '#!/usr/bin/env bash\n"$@"\n' >"$BIN/sudo"
chmod +x "$BIN"/*

# Runs build.sh in a tree ($1, default the fixture); sets $status and $calls.
run_build() {
  local tree=${1:-$TREE}
  : >"$tree.calls"
  (cd "$tree" && STUB_LOG="$tree.calls" PATH="$BIN:$PATH" bash scripts/build.sh >"$tree.out" 2>&1)
  status=$?
  calls=$(cat "$tree.calls")
}
built() { grep -qx 'npm run build' <<<"$calls"; }
configured() { grep -qx 'cmake -S' <<<"$calls"; }

run_build
if [ $status -eq 0 ] && built && configured && grep -qx 'cmake --build' <<<"$calls" &&
  [ -f "$TREE/dist/index.html" ]; then
  pass "first run builds the interface, configures and builds the host"
else
  fail "first run (status $status): $calls"
fi

# Each scenario starts from its own copy of the built fixture and runs in the background
# (one build.sh run with its stubs starts some thirty processes); its lines
# are printed in order afterwards.
scenarios=()
scenario() {
  local n=${#scenarios[@]} dir
  dir=$WORK/s$n
  scenarios+=("$dir")
  cp -a "$TREE" "$dir"
  ("$@" "$dir" >"$dir.result" 2>&1) &
}

# A change to the tree, then whether the interface build must run.
change_case() {
  local name=$1 change=$2 want=$3 dir=$4 got=skip
  (cd "$dir" && eval "$change")
  run_build "$dir"
  built && got=build
  if [ $status -eq 0 ] && [ "$got" = "$want" ]; then
    pass "$name: $want"
  else
    fail "$name: wanted $want, got $got (status $status)"
  fi
  configured && fail "$name: configured an already configured build folder"
}
cases=(
  "nothing changed|:|skip"
  "a source touched, same bytes|touch src/app/a.tsx|skip"
  "a dist file touched, same bytes|touch dist/assets/index.js|skip"
  "a source's content changed|echo 'export const a = 2;' >src/app/a.tsx|build"
  "a new source|echo 'export const b = 1;' >src/app/b.tsx|build"
  "a source deleted|rm src/app/a.tsx|build"
  "a source renamed, same bytes|mv src/app/a.tsx src/app/c.tsx|build"
  "a new folder of sources|mkdir -p src/x && echo 'export {};' >src/x/y.ts|build"
  "index.html changed|echo '<main></main>' >>index.html|build"
  "public/ changed|echo '<svg></svg>' >public/icon.svg|build"
  "the vite config changed|echo '// x' >>vite.config.ts|build"
  "a new tsconfig|echo '{}' >tsconfig.node.json|build"
  "the harness changed|echo '// x' >>e2e/harness/main.tsx|build"
  "installed packages changed|echo '{\"x\":1}' >node_modules/.package-lock.json|build"
  "a .env file added|echo 'VITE_A=1' >.env|build"
  "dist/ removed|rm -rf dist|build"
  "dist/index.html removed|rm dist/index.html|build"
  "a dist file removed|rm dist/assets/index.js|build"
  "a dist file edited|echo x >>dist/assets/index.js|build"
  "a file added to dist|echo x >dist/extra.js|build"
  "the stamp removed|rm build/interface.stamp|build"
)
# After a build, the next start with no change skips it again.
rebuilt_then_unchanged() {
  echo 'export const a = 2;' >"$1/src/app/a.tsx"
  run_build "$1"
  run_build "$1"
  built && fail "after a rebuild, nothing changed: built" || pass "after a rebuild, nothing changed: skip"
}
scenario rebuilt_then_unchanged
for c in "${cases[@]}"; do
  IFS='|' read -r name change want <<<"$c"
  scenario change_case "$name" "$change" "$want"
done

# A build-time variable of the interface is an input too.
vite_variable() {
  VITE_FLAG=1 run_build "$1"
  built && pass "a VITE_ variable set: build" || fail "a VITE_ variable set: no build"
  VITE_FLAG=1 run_build "$1"
  built && fail "the same VITE_ variable again: built" || pass "the same VITE_ variable again: skip"
}
scenario vite_variable

# A failed build leaves no stamp: the next start builds again (and the failure stops the script).
failed_build() {
  echo 'export const a = 3;' >"$1/src/app/a.tsx"
  STUB_FAIL_BUILD=1 run_build "$1"
  if [ $status -ne 0 ] && ! grep -qx 'cmake --build' <<<"$calls"; then
    pass "a failed interface build stops the start"
  else
    fail "a failed interface build (status $status): $calls"
  fi
  run_build "$1"
  built && pass "after a failed build: build again" || fail "after a failed build: skipped"
}
scenario failed_build

# The package check: one query; installs only what is missing.
packages() {
  run_build "$1"
  if [ "$(grep -c '^dpkg-query' <<<"$calls")" = 1 ] && ! grep -q '^apt-get' <<<"$calls"; then
    pass "all packages installed: one query, nothing installed"
  else
    fail "all packages installed: $calls"
  fi
  STUB_MISSING="minisign qrencode" run_build "$1"
  if grep -q '^apt-get install .* minisign qrencode$' <<<"$calls" &&
    [ "$(grep -c '^apt-get install' <<<"$calls")" = 1 ]; then
    pass "missing packages are installed, only those"
  else
    fail "missing packages: $calls"
  fi
}
scenario packages

# The configure step runs for a folder configured otherwise (or not at all).
configure() {
  sed -i 's/RelWithDebInfo/Debug/' "$1/build/host/CMakeCache.txt"
  run_build "$1"
  configured && pass "a differently configured build folder: configure" ||
    fail "a differently configured build folder: not configured"
  rm -rf "$1/build/host"
  run_build "$1"
  configured && pass "no build folder: configure" || fail "no build folder: not configured"
}
scenario configure

wait
for dir in "${scenarios[@]}"; do
  cat "$dir.result"
  failures=$((failures + $(grep -c '^FAIL' "$dir.result")))
done

# --- 2. the embedding generator ----------------------------------------------------------
if [ -n "$EMBEDGEN" ]; then
  PAGE=$WORK/page
  OUT=$WORK/gen/embedded.cpp
  BLOBS=$WORK/gen/blobs
  mkdir -p "$PAGE/assets" "$WORK/gen"
  echo '<!doctype html>' >"$PAGE/index.html"
  echo 'console.log("a")' >"$PAGE/assets/a.js"
  echo 'body{}' >"$PAGE/assets/a.css"
  embed() { "$EMBEDGEN" "$PAGE" "$OUT" "$BLOBS" || fail "embedgen exited with $?"; }
  stamp() { stat -c '%Y.%y' "$OUT"; }
  embed
  # Each case: a change to the page, then whether the output must be rewritten.
  ecases=(
    "nothing changed|:|same"
    "every file rewritten with the same bytes|for f in index.html assets/a.js assets/a.css; do cp \$f \$f.t && mv \$f.t \$f; done|same"
    "a file's content changed|echo 'console.log(\"b\")' >assets/a.js|new"
    "a file added|echo 'x' >assets/b.js|new"
    "a file removed|rm assets/b.js|new"
    "a file renamed, same bytes|mv assets/a.css assets/c.css|new"
  )
  for c in "${ecases[@]}"; do
    IFS='|' read -r name change want <<<"$c"
    touch -d '2000-01-01' "$OUT"
    old=$(stamp)
    text=$(cat "$OUT")
    (cd "$PAGE" && eval "$change")
    embed
    got=new
    [ "$(stamp)" = "$old" ] && got=same
    if [ "$got" = "$want" ] && { [ "$want" = new ] || [ "$(cat "$OUT")" = "$text" ]; }; then
      pass "embedding, $name: output $want"
    else
      fail "embedding, $name: wanted output $want, got $got"
    fi
  done
  blobs=$(find "$BLOBS" -type f | wc -l)
  files=$(find "$PAGE" -type f -exec sha256sum {} + | cut -d' ' -f1 | sort -u | wc -l)
  [ "$blobs" = "$files" ] && pass "the cache holds one blob per distinct file" ||
    fail "the cache holds $blobs blobs for $files distinct files"
  # Blobs gone from the cache are compressed again.
  rm -f "$BLOBS"/*
  embed
  grep -q 'index.html' "$OUT" && [ "$(find "$BLOBS" -type f | wc -l)" = "$files" ] &&
    pass "an emptied cache is filled again" || fail "an emptied cache was not filled again"
else
  echo "skip the embedding generator (no path given)"
fi

[ $failures -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all build skip checks passed"
