"""Drives bench/startup.sh under Xvfb: start-up breakdown and idle memory of the program
next to the bare WebKitGTK window, interleaved run by run so both see the same load."""
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# startup.py <bare window> <label>=<program> [<label>=<program> ...]
BARE = sys.argv[1]
PROGRAMS = [tuple(arg.split("=", 1)) for arg in sys.argv[2:]]
RUNS = int(os.environ.get("RUNS", "10"))
IDLE = float(os.environ.get("IDLE", "5"))
TIMEOUT = 60.0
# The graphics driver's shader cache is the system's, shared by every program that draws
# with GL; it stays warm across the runs (after one unmeasured round) so that "first start"
# means the program's own first start: empty data folders, migrations and demo data.
SHADER_CACHE = tempfile.mkdtemp(prefix="sorvel-shader-cache-")
# The static copy of the dashboard that the warm-up start writes (see snapshot()).
STATIC = f"{SHADER_CACHE}-dashboard.html"


def folders(root):
    env = dict(os.environ)
    env.update(XDG_DATA_HOME=f"{root}/data", XDG_CACHE_HOME=f"{root}/cache",
               XDG_CONFIG_HOME=f"{root}/config", MESA_SHADER_CACHE_DIR=SHADER_CACHE)
    return env


def tree(pid):
    """The process and every descendant (the web and network processes of WebKit)."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        children.setdefault(ppid, []).append(int(entry))
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        todo.extend(children.get(p, []))
    return out


def memory(pid):
    """(unique resident, proportional resident, unique by process name) of the tree in MiB."""
    uss = pss = 0
    by_name = {}
    for p in tree(pid):
        try:
            with open(f"/proc/{p}/comm") as f:
                name = f.read().strip()
            own = 0
            with open(f"/proc/{p}/smaps_rollup") as f:
                for line in f:
                    key, _, rest = line.partition(":")
                    if key in ("Private_Clean", "Private_Dirty"):
                        own += int(rest.split()[0])
                    elif key == "Pss":
                        pss += int(rest.split()[0])
            uss += own
            by_name[name] = by_name.get(name, 0) + own / 1024
        except OSError:
            continue
    return uss / 1024, pss / 1024, by_name


def wait_for(proc, ready, errors):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        value = ready()
        if value is not None:
            return value
        if proc.poll() is not None:
            errors.seek(0)
            sys.exit(f"{proc.args[0]} ended early with {proc.returncode}: {errors.read()[-2000:]}")
        time.sleep(0.005)
    sys.exit(f"{proc.args[0]}: nothing drawn within {TIMEOUT} s")


def stop(proc):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def run_program(root, program, tag=""):
    """Exec to marks (ms after exec) and idle memory of one start of the program."""
    marks_file = f"{root}/data/id.sorvel.dashboard/photos/.bench-startup.json"
    if os.path.exists(marks_file):
        os.remove(marks_file)
    exec_ms = time.time_ns() / 1e6
    errors = tempfile.TemporaryFile("w+")
    proc = subprocess.Popen([program], env=folders(root), stdout=subprocess.DEVNULL, stderr=errors)

    def ready():
        try:
            with open(marks_file) as f:
                return json.load(f)
        except (OSError, ValueError):
            return None

    probe = wait_for(proc, ready, errors)
    time.sleep(IDLE)
    mem = memory(proc.pid)
    stop(proc)
    if os.environ.get("PROBE_DUMP"):
        with open(os.environ["PROBE_DUMP"] + tag, "w") as f:
            json.dump(probe, f, indent=1)
    origin = probe["timeOrigin"]
    marks = {k: origin + v - exec_ms for k, v in probe["marks"].items()}
    entry = [r for r in probe["resources"] if r["name"].startswith("/assets/index-") and r["name"].endswith(".js")]
    if entry:
        marks["entry-fetched"] = origin + entry[0]["end"] - exec_ms
    calls = probe.get("calls", [])
    if calls:
        marks["first-call-start"] = origin + calls[0]["start"] - exec_ms
        marks["first-call-end"] = origin + (calls[0]["end"] or calls[0]["start"]) - exec_ms
    seed_end = probe["marks"].get("seed-end", probe["marks"].get("db-open-end", 0))
    marks["calls-all"] = len(calls)
    marks["calls-seeding"] = sum(1 for c in calls if c["start"] >= probe["marks"].get("seed-start", 1e12)
                                 and c["start"] <= seed_end)
    marks["calls-screen"] = sum(1 for c in calls if c["start"] > seed_end)
    return marks, mem


def run_bare(root, page=None):
    env = folders(root)
    if page:
        env["BARE_PAGE"] = page
        env["BARE_ROOT"] = os.environ.get("STATIC_ROOT", "")
    exec_ms = time.time_ns() / 1e6
    proc = subprocess.Popen([BARE], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    probe = json.loads(proc.stdout.readline() or "null") or sys.exit("bare window failed")
    time.sleep(IDLE)
    mem = memory(proc.pid)
    stop(proc)
    origin = probe["timeOrigin"]
    return {k: origin + v - exec_ms for k, v in probe["marks"].items()}, mem


def snapshot(root, program):
    """The warm-up start of the program also leaves the dashboard as drawn, as a static page
    (the probe writes it when the flag file is there): the bare window's second page."""
    photos = f"{root}/data/id.sorvel.dashboard/photos"
    os.makedirs(photos, exist_ok=True)
    open(f"{photos}/.bench-snapshot-wanted", "w").close()
    run_program(root, program)
    if not os.path.exists(f"{photos}/.bench-dashboard.html"):
        sys.exit("the program wrote no static copy of its dashboard")
    shutil.copy(f"{photos}/.bench-dashboard.html", STATIC)


def main():
    bare = []
    static = []
    runs = {label: ([], []) for label, _ in PROGRAMS}
    def fresh(run, *args):
        root = tempfile.mkdtemp(prefix="sorvel-startup-")
        try:
            return run(root, *args)
        finally:
            shutil.rmtree(root, ignore_errors=True)

    fresh(run_bare)
    fresh(snapshot, PROGRAMS[0][1])
    for _, program in PROGRAMS[1:]:
        fresh(run_program, program)
    fresh(run_bare, STATIC)
    for i in range(RUNS):
        bare.append(fresh(run_bare))
        static.append(fresh(run_bare, STATIC))
        line = (f"  run {i + 1}/{RUNS}: bare {bare[-1][0]['drawn']:.0f} ms, "
                f"static copy {static[-1][0]['drawn']:.0f}")
        # The order of the programs alternates, so neither always follows the other.
        for label, program in (PROGRAMS if i % 2 == 0 else PROGRAMS[::-1]):
            root = tempfile.mkdtemp(prefix="sorvel-startup-")
            try:
                first, later = runs[label]
                first.append(run_program(root, program, f".{label}.first"))
                later.append(run_program(root, program, f".{label}.later"))
            finally:
                shutil.rmtree(root, ignore_errors=True)
            line += (f", {label} first {first[-1][0]['dashboard-drawn']:.0f} "
                     f"later {later[-1][0]['dashboard-drawn']:.0f}")
        print(line, file=sys.stderr)

    med = lambda xs: statistics.median(xs)
    bare_drawn = med([m["drawn"] for m, _ in bare])
    shutil.rmtree(SHADER_CACHE, ignore_errors=True)
    os.remove(STATIC)
    print(f"Start-up under Xvfb, medians of {RUNS} runs (ms after exec), shader cache warm:")
    print(f"  bare WebKitGTK window: first script {med([m['first-script'] for m, _ in bare]):7.0f}"
          f"   drawn {bare_drawn:7.0f}")
    static_drawn = med([m["drawn"] for m, _ in static])
    print(f"  the same window with a static copy of the dashboard (its DOM and styles, no script):"
          f" first script {med([m['first-script'] for m, _ in static]):5.0f}   drawn {static_drawn:5.0f}"
          f"   ratio {static_drawn / bare_drawn:4.2f}x")
    steps = [
        ("process start to first script", None, "first-script"),
        ("entry script fetched, parsed and run", "first-script", "entry-run"),
        ("first render to the database call", "entry-run", "db-open-start"),
        ("first host call (open) answered", "first-call-start", "first-call-end"),
        ("database open and migrations", "db-open-start", "db-open-end"),
        ("photo folder", "db-open-end", "seed-start"),
        ("seeding (12 kinds, counts included)", "seed-start", "seed-end"),
        ("router start, first screen rendered", "seed-end", "route-rendered"),
        ("dashboard data (after the render)", "route-rendered", "dashboard-data"),
        ("first paint of the figures", "dashboard-data", "dashboard-drawn"),
    ]
    for label, (first, later) in runs.items():
        for name, rs in ((f"{label}, first start (fresh folders)", first), (f"{label}, later start", later)):
            total = med([m["dashboard-drawn"] for m, _ in rs])
            print(f"  {name}: exec -> dashboard drawn with its data {total:7.0f}   "
                  f"ratio to the bare window {total / bare_drawn:4.2f}x   "
                  f"(median of per-run ratios {med([m['dashboard-drawn'] / b['drawn'] for (m, _), (b, _) in zip(rs, bare)]):4.2f}x)")
            for step, a, b in steps:
                have = [m for m, _ in rs if b in m and (a is None or a in m)]
                if not have:
                    continue
                d = med([m[b] - (m[a] if a else 0) for m in have])
                print(f"      {step:40s} {d:7.0f}")
            print(f"      host calls: seeding {med([m['calls-seeding'] for m, _ in rs]):.0f}, "
                  f"after it {med([m['calls-screen'] for m, _ in rs]):.0f}, "
                  f"all {med([m['calls-all'] for m, _ in rs]):.0f}")
    print(f"Idle memory, whole process tree, {IDLE:g} s after the first frame (MiB, medians):")
    bare_uss = med([u for _, (u, _, _) in bare])
    per_process = lambda rs: "  ".join(
        f"{n} {med([b.get(n, 0) for _, (_, _, b) in rs]):.0f}"
        for n in sorted({n for _, (_, _, b) in rs for n in b}))
    print(f"  bare WebKitGTK window:      unique {bare_uss:6.0f}   proportional "
          f"{med([p for _, (_, p, _) in bare]):6.0f}   ({per_process(bare)})")
    static_uss = med([u for _, (u, _, _) in static])
    print(f"  static copy, bare window:   unique {static_uss:6.0f}   proportional "
          f"{med([p for _, (_, p, _) in static]):6.0f}   ratio unique {static_uss / bare_uss:4.2f}x"
          f"   ({per_process(static)})")
    for label, (first, later) in runs.items():
        for name, rs in ((f"{label}, first start", first), (f"{label}, later start", later)):
            uss = med([u for _, (u, _, _) in rs])
            print(f"  {name:27s} unique {uss:6.0f}   proportional {med([p for _, (_, p, _) in rs]):6.0f}"
                  f"   ratio unique {uss / bare_uss:4.2f}x   ({per_process(rs)})")


main()
