#!/usr/bin/env python3
"""Runs the benchmarks of build-release/ and writes bench/results.md.

Every figure is the median of interleaved repetitions with its range; each
ratio divides medians measured in this same run. Called by scripts/bench.
"""
import datetime
import json
import os
import platform
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build-release")
GAME = os.path.join(BUILD, "app", "beltworks")
BENCH = os.path.join(BUILD, "bench", "beltworks_bench")
DEBIAN_BENCH = os.path.join(ROOT, "build-release-debian-box2d", "bench", "beltworks_bench")
SAVE = os.path.join(BUILD, "bench", "beltworks_bench_save")
BARE = os.path.join(BUILD, "bench", "beltworks_bare_window")
REPLAY = os.path.join(BUILD, "bench", "libbeltworks_raw_replay.so")
REPLAY_WARMUP, REPLAY_FRAMES = 5, 300
REPLAY_RUNS = 3
QUICK = "--quick" in sys.argv
REPS = 3 if QUICK else 5
WINDOW_SECONDS = 10 if QUICK else 60
XVFB = ["xvfb-run", "-a", "-s", "-noreset -screen 0 1280x2400x24"]


class Figure:
    def __init__(self, samples, unit):
        self.samples, self.unit = sorted(samples), unit

    @property
    def median(self):
        return statistics.median(self.samples) if self.samples else float("nan")

    def text(self):
        if not self.samples:
            return "not measured"
        fmt = lambda v: f"{v:.3g}" if abs(v) < 100 else f"{v:.0f}"
        lo, hi = self.samples[0], self.samples[-1]
        spread = f" ({fmt(lo)}–{fmt(hi)})" if len(self.samples) > 1 else ""
        return f"{fmt(self.median)} {self.unit}{spread}"


def ratio(a, b):
    return f"{a.median / b.median:.2f} ×" if a.samples and b.samples and b.median else "—"


# --- Google Benchmark ------------------------------------------------------

def google_benchmarks(binary=BENCH, pattern="."):
    out = os.path.join(tempfile.mkdtemp(prefix="beltworks-bench-"), "bench.json")
    subprocess.run([binary, f"--benchmark_repetitions={REPS}", "--benchmark_enable_random_interleaving=true",
                    f"--benchmark_filter={pattern}", "--benchmark_min_time=0.2", f"--benchmark_out={out}",
                    "--benchmark_out_format=json"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]]
        # CPU time: the machine is shared, so wall time also counts the waits for a core.
        runs.setdefault(b["run_name"], []).append(b["cpu_time"] * scale)
    return data["context"], {name: Figure(v, "µs") for name, v in runs.items()}


# --- whole-process runs ----------------------------------------------------

def thread_cpu(cmd):
    """CPU seconds of the main thread of the newest process running cmd's program, 0 when none."""
    try:
        pid = subprocess.run(["pgrep", "-n", "-f", "^" + next(a for a in cmd if a.startswith("/"))],
                             capture_output=True, text=True).stdout.split()
        if not pid:
            return 0.0
        with open(f"/proc/{pid[0]}/task/{pid[0]}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, StopIteration, IndexError, ValueError):
        return 0.0


def run_process(cmd, marks=()):
    """Runs cmd; returns (seconds until each mark appeared on stderr, wall seconds, peak RSS in MB,
    main-thread CPU seconds)."""
    start = time.monotonic()
    env = dict(os.environ, BELTWORKS_LOG="debug")  # the game's start-up marks are debug lines
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
    seen = {}

    def read_marks():
        for line in proc.stderr:
            for mark in marks:
                if mark not in seen and mark in line:
                    seen[mark] = time.monotonic() - start
    reader = threading.Thread(target=read_marks)
    reader.start()
    main_thread_cpu = 0.0  # of the process's own main thread (xvfb-run's child is found by name)
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        main_thread_cpu = max(main_thread_cpu, thread_cpu(cmd))
        time.sleep(0.2)
    reader.join()
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        print(f"warning: {' '.join(cmd)} exited with {os.waitstatus_to_exitcode(status)}", file=sys.stderr)
    return seen, wall, usage.ru_maxrss / 1024, main_thread_cpu


def fresh_dir(lines=0):
    d = tempfile.mkdtemp(prefix="beltworks-bench-data-")
    if lines:
        subprocess.run([SAVE, d, str(lines)], check=True)
    return d


def sim(seconds, lines=0, marks=()):
    d = fresh_dir(lines)
    try:
        return run_process([GAME, "sim", "--data-dir", d, "--seconds", str(seconds), "--ads", "never"], marks)
    finally:
        shutil.rmtree(d, ignore_errors=True)


def autoplay(hours, fast):
    """Wall seconds of an autoplay run of `hours` of play from a new game."""
    d = fresh_dir()
    try:
        cmd = [GAME, "sim", "--data-dir", d, "--autoplay", "--hours", str(hours)] + (["--fast"] if fast else [])
        return run_process(cmd)[1]
    finally:
        shutil.rmtree(d, ignore_errors=True)


def raw_replay(lines=0):
    """(game, replay) main-thread CPU ms per frame from one window run with the replay preloaded."""
    d = fresh_dir(lines)
    env = dict(os.environ, LD_PRELOAD=REPLAY, BELTWORKS_REPLAY_WARMUP=str(REPLAY_WARMUP),
               BELTWORKS_REPLAY_FRAMES=str(REPLAY_FRAMES), BELTWORKS_REPLAY_QUIT="1")
    # The replay closes the game when done; the limit only stops a run the machine's load held far too long.
    seconds = 4 * (REPLAY_WARMUP + 2 * REPLAY_FRAMES / 60)
    try:
        out = subprocess.run(XVFB + [GAME, "play", "--data-dir", d, "--quit-after", str(seconds)], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    finally:
        shutil.rmtree(d, ignore_errors=True)
    m = re.search(r"raw replay: game ([\d.]+) ms, replay ([\d.]+) ms per frame over \d+ frames, (\d+) calls", out)
    if not m:
        print("warning: the raw replay printed no figures", file=sys.stderr)
        return None
    return float(m[1]), float(m[2]), int(m[3])


FIRST_FRAME = "first frame done"
PLAY_FRAME = "scene 'GameMainScreen': first frame done"


def interleaved(runs, reps):
    """Runs each named job once per round, rounds `reps` times: a slow spell hits all alike."""
    results = {name: [] for name in runs}
    for _ in range(reps):
        for name, job in runs.items():
            results[name].append(job())
    return results


def main():
    context, gb = google_benchmarks()
    # The floor's 8-line frame and its bare world again, on Debian's Box2D: the two builds alternate.
    debian = {}
    if os.path.exists(DEBIAN_BENCH):
        for _ in range(2):
            for name, fig in google_benchmarks(DEBIAN_BENCH, "lines:8$")[1].items():
                debian.setdefault(name, []).extend(fig.samples)
            for name, fig in google_benchmarks(BENCH, "lines:8$")[1].items():
                gb[name].samples = sorted(gb[name].samples + fig.samples)
    debian = {name: Figure(v, "µs") for name, v in debian.items()}

    headless = interleaved({
        "startOnly": lambda: sim(0.02, marks=(FIRST_FRAME,)),
        "toPlay": lambda: sim(2, marks=(FIRST_FRAME, PLAY_FRAME)),
        "new600": lambda: sim(600),
        "eight600": lambda: sim(600, lines=8),
    }, REPS)
    session = sim(600 if QUICK else 1800, lines=8)
    autoplays = {"physical": autoplay(2, False), "fast": autoplay(8, True)}

    window, starts, replays = {}, {}, {}
    if shutil.which("xvfb-run"):
        def window_run(cmd, mark):
            d = fresh_dir()
            try:
                return run_process(XVFB + cmd(d), (mark,))
            finally:
                shutil.rmtree(d, ignore_errors=True)
        window = interleaved({
            "bare": lambda: window_run(lambda d: [BARE, str(WINDOW_SECONDS)], "first frame"),
            "game": lambda: window_run(lambda d: [GAME, "play", "--data-dir", d, "--quit-after", str(WINDOW_SECONDS)],
                                       FIRST_FRAME),
        }, 1)
        # The first frame from short runs, several of them: one run is at the mercy of the machine's load.
        starts = interleaved({
            "bare": lambda: window_run(lambda d: [BARE, "1"], "first frame"),
            "game": lambda: window_run(lambda d: [GAME, "play", "--data-dir", d, "--quit-after", "1"], FIRST_FRAME),
        }, REPS)
        replays = interleaved({"new": raw_replay, "eight": lambda: raw_replay(8)}, REPLAY_RUNS)

    def mark(runs, m):
        return Figure([r[0][m] * 1000 for r in runs if m in r[0]], "ms")

    def rss(runs):
        return Figure([r[2] for r in runs], "MB")

    def cpu_per_frame(runs):  # the main thread's CPU over a run of 60 frames a second
        return Figure([r[3] / (r[1] * 60) * 1000 for r in runs], "ms")

    def speed(runs, seconds):
        return Figure([seconds / r[1] for r in runs], "× real time")

    def g(name):  # by name, or by the name's start (manual-time runs carry suffixes)
        return gb.get(name) or next((f for k, f in gb.items() if k.startswith(name + "/")), Figure([], "µs"))
    rows = []

    def row(figure, measured, reference="—", ref_figure=None, target="—"):
        if ref_figure is not None:
            named = f"{reference}: " if reference else ""
            reference = f"{named}{ref_figure.text()} ({ratio(measured, ref_figure)})"
        rows.append((figure, measured.text(), reference, target))

    row("full load: 8 shown lines × 23 items, physics (µs per 1/60 s frame)", g("BM_FloorFrame/lines:8"),
        "default Box2D world, same bodies", g("BM_FloorBareWorld/lines:8"), "≤ 0.8 × that world")
    if debian:
        row("the same frame on Debian's Box2D (profile timers on)", debian.get("BM_FloorFrame/lines:8", Figure([], "µs")),
            "default Box2D world on Debian's library", debian.get("BM_FloorBareWorld/lines:8", Figure([], "µs")), "—")
        row("our 8-line frame against Debian's default world", g("BM_FloorFrame/lines:8"), "",
            debian.get("BM_FloorBareWorld/lines:8", Figure([], "µs")), "≤ 0.8 ×")
    for n in (1, 2, 4, 15):
        row(f"{n} shown line{'s' if n > 1 else ''}", g(f"BM_FloorFrame/lines:{n}"), "", g(f"BM_FloorBareWorld/lines:{n}"),
            "flat cost per line")
    row("45 lines, 8 shown (hidden lines ≈ 0)", g("BM_FloorFrame45Lines8Shown"), "",
        g("BM_FloorBareWorld45Lines8Shown"), "≈ the 8-line frame")
    row("peak memory, headless, 10 min of a new game", rss(headless["new600"]), "start-up-only process",
        rss(headless["startOnly"]), "≤ 30 MB")
    if window:
        row(f"peak memory, window, {WINDOW_SECONDS} s", rss(window["game"]), "bare SDL2 window program",
            rss(window["bare"]), "≤ 140 MB, flat")
    row("process start → frame 0, headless", mark(headless["toPlay"], FIRST_FRAME), target="≤ 20 ms")
    row("process start → first play-scene frame, headless", mark(headless["toPlay"], PLAY_FRAME),
        target="≤ 60 ms")
    if window:
        row("window: process start → first frame on screen", mark(starts["game"], FIRST_FRAME),
            "bare SDL2 first frame", mark(starts["bare"], "first frame"), "≤ 1.2 × bare")

    def replayed(runs, which):  # 0: the game's frames, 1: the replay's
        return Figure([r[which] for r in runs if r], "ms")

    def calls(runs):  # the replayed frame's calls, a range when the runs differ
        counts = [r[2] for r in runs if r]
        if not counts:
            return "?"
        return str(min(counts)) if min(counts) == max(counts) else f"{min(counts)}–{max(counts)}"
    for figure, key in (("window: main-thread CPU per frame at 60 fps (1080 × 1920), new game", "new"),
                        ("the same, 8 lines at full production", "eight")):
        if replays:
            runs = replays[key]
            row(figure, replayed(runs, 0), f"raw SDL2 replay of the same frame, {calls(runs)} calls",
                replayed(runs, 1), "≤ 1.1 × a raw replay")
    if window:
        row(f"window: main-thread CPU per frame over the whole {WINDOW_SECONDS} s run", cpu_per_frame(window["game"]),
            "bare SDL2 window clearing and presenting", cpu_per_frame(window["bare"]), "—")
    row("headless speed, 8 lines", speed(headless["eight600"], 600), "new game", speed(headless["new600"], 600),
        "≥ 500 ×")
    mono = g("BM_MonoBinaryFormatterEncode")
    rows.append(("save encode", g("BM_SaveEncode").text(), f".NET binary formatter (Mono) {mono.text()} "
                 f"({ratio(mono, g('BM_SaveEncode')).replace(' ×', ' × slower')})", "keep ≥ 100 × faster"))
    seconds = 600 if QUICK else 1800
    rows.append((f"headless session, 8 lines, {seconds // 60} min", f"{session[1]:.1f} s wall, {session[2]:.0f} MB peak",
                 f"{seconds / session[1]:.0f} × real time", "—"))
    for name, hours, target in (("physical", 2, "≤ 300 s"), ("fast", 8, "≤ 60 s")):
        wall = autoplays[name]
        floor = "the statistical floor (`--fast`)" if name == "fast" else "the real floor"
        rows.append((f"autoplay, {hours} h of play on {floor}", f"{wall:.1f} s wall",
                     f"{hours * 3600 / wall:.0f} × real time", target))

    cpu = context.get("num_cpus", os.cpu_count())
    load = ", ".join(f"{v:.1f}" for v in os.getloadavg())
    header = [
        "# Benchmark results",
        "",
        f"Written by `scripts/bench` on {datetime.datetime.now().strftime('%Y-%m-%d %H:%M')} "
        f"on {platform.node()} ({cpu} cores, {platform.processor() or platform.machine()}, load {load}).",
        f"Medians of {REPS} interleaved runs with their range in brackets; Google Benchmark figures are CPU time; "
        "ratios divide medians of this run.",
        "",
        "| Figure | Measured | Reference (ratio) | Target |",
        "|---|---|---|---|",
    ]
    table = "\n".join(header + [f"| {a} | {b} | {c} | {d} |" for a, b, c, d in rows])
    print(table)
    extra = ["", "## Every Google Benchmark figure", "", "| Benchmark | CPU time |", "|---|---|"]
    extra += [f"| {k} | {gb[k].text()} |" for k in sorted(gb)]
    notes_path = os.path.join(ROOT, "bench", "notes.md")
    notes = open(notes_path).read() if os.path.exists(notes_path) else ""
    # The browser build's figures, as scripts/web-bench last wrote them.
    web_path = os.path.join(ROOT, "bench", "web.md")
    web = open(web_path).read() + "\n" if os.path.exists(web_path) else ""
    with open(os.path.join(ROOT, "bench", "results.md"), "w") as f:
        f.write(table + "\n" + "\n".join(extra) + "\n\n" + web + notes)


if __name__ == "__main__":
    main()
