"""Measures the browser build in headless Chromium and writes bench/web.md,
the browser section of bench/results.md (spliced in before its notes):
transfer size (gzip -9, as a static host would send it), time from
navigation to the play scene on loopback (a fresh profile each run), the
game's own main-thread time per frame, and memory.

    /usr/bin/python3 web/test/measure.py build-web/site [RUNS]"""

import gzip
import json
import os
import statistics
import sys
import threading
import time

from devtools import Browser

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from serve import make_server  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
FONTS = os.path.join(ROOT, "build-web", "fonts")
ASK = "JSON.parse(Module.ccall('beltworks_inspect', 'string', ['string'], [%s]))"


def gzipped(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def sizes(site):
    files = {name: os.path.join(site, name) for name in sorted(os.listdir(site))}
    packed = {name: gzipped(path) for name, path in files.items()}
    raw = {name: os.path.getsize(path) for name, path in files.items()}
    cjk = sum(gzipped(os.path.join(base, name)) for base, _, names in os.walk(FONTS)
              for name in names if "CJK" in name)
    return raw, packed, cjk


def time_to_play(url):
    """ms from navigation to the first answer that the play scene is up, polled every 10 ms."""
    browser = Browser()
    try:
        page = browser.open_page("about:blank")
        start = time.time()
        page.navigate(url)
        while time.time() - start < 60:
            try:
                if page.evaluate("typeof Module !== 'undefined' && Module.calledRun && " + ASK % "'scene'") == \
                        "GameMainScreen":
                    return (time.time() - start) * 1000
            except Exception:
                pass
            time.sleep(0.01)
        raise RuntimeError("the play scene did not come up")
    finally:
        browser.close()


def frames_and_memory(url, seconds):
    browser = Browser()
    try:
        page = browser.open_page(url)
        deadline = time.time() + 60
        while time.time() < deadline:
            try:
                if page.evaluate("typeof Module !== 'undefined' && Module.calledRun && " + ASK % "'scene'") == \
                        "GameMainScreen":
                    break
            except Exception:
                pass
            time.sleep(0.1)
        page.pump(3)  # past the play scene's first frames
        page.evaluate(ASK % "'frames'")
        started = page.evaluate("performance.now()")
        page.pump(seconds)
        frames = page.evaluate(ASK % "'frames'")
        elapsed = (page.evaluate("performance.now()") - started) / 1000
        memory = page.evaluate("({wasm: HEAP8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0})")
        metrics = {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]} \
            if page.call("Performance.enable") is not None else {}
        return frames, frames["count"] / elapsed, memory, metrics
    finally:
        browser.close()


def mb(n):
    return f"{n / 1e6:.2f} MB"


def main(site, runs):
    raw, packed, cjk = sizes(site)
    total = sum(packed.values())
    server, url = make_server(site)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        times = sorted(time_to_play(url) for _ in range(runs))
        frames, fps, memory, metrics = frames_and_memory(url, 20)
    finally:
        server.shutdown()
    load = os.getloadavg()
    rows = [
        ("transfer size, gzip -9, whole page (every language)", mb(total),
         ", ".join(f"{k} {mb(v)}" for k, v in packed.items() if v > 100000) +
         "; the data's largest file is the 3.4 MB background music as raw PCM", "≤ 6 MB with the CJK fonts"),
        ("the same without the CJK fonts (what an English page would need)", mb(total - cjk),
         f"CJK fonts {mb(cjk)}", "≤ 3 MB for English"),
        ("files as served, uncompressed", mb(sum(raw.values())),
         ", ".join(f"{k} {mb(v)}" for k, v in raw.items() if v > 100000), "—"),
        ("navigation → play scene, loopback, fresh profile", f"{statistics.median(times):.0f} ms "
         f"({times[0]:.0f}–{times[-1]:.0f}, {runs} runs)",
         f"the game's loading screen stays for at least 100 frames: {100 / fps:.1f} s at {fps:.0f} frames a second",
         "≤ 2 s"),
        ("the game's main-thread time per frame, new game (update + draw calls, software WebGL)",
         f"{frames['median']:.2f} ms median, {frames['p90']:.2f} ms p90",
         "not like for like with the desktop window's figure above (2.3 ms there): Mesa renders on the desktop's "
         "main thread, while WebGL's work runs in Chromium's GPU process", "≤ 1.5 × the desktop's"),
        ("frames per second drawn, headless Chromium", f"{fps:.0f}", "—", "—"),
        ("memory: WebAssembly heap", mb(memory["wasm"]),
         f"JavaScript heap {mb(memory['js'])}", "≤ 64 MB"),
    ]
    lines = [
        "## The browser build",
        "",
        f"Written by `scripts/web-bench` on {time.strftime('%Y-%m-%d %H:%M')} (load {load[0]:.1f}), "
        "headless Chromium (`--disable-gpu`: software WebGL), 540 × 960 window, served by `web/serve.py` on loopback.",
        "",
        "| Figure | Measured | Detail | Target |",
        "|---|---|---|---|",
    ] + [f"| {a} | {b} | {c} | {d} |" for a, b, c, d in rows] + [""]
    text = "\n".join(lines) + "\n"
    print(text)
    with open(os.path.join(ROOT, "bench", "web.md"), "w") as f:
        f.write(text)
    splice(text)


def splice(section):
    """Puts the section into bench/results.md before its notes, replacing an older one."""
    path = os.path.join(ROOT, "bench", "results.md")
    with open(path) as f:
        text = f.read()
    start = text.find("## The browser build")
    if start >= 0:
        end = text.find("\n## ", start + 1)
        text = text[:start] + text[end + 1:]
    notes = text.find("## How the figures are taken")
    text = text[:notes] + section + "\n" + text[notes:] if notes >= 0 else text + "\n" + section
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build-web/site", int(sys.argv[2]) if len(sys.argv) > 2 else 5)
