"""The browser build played in headless Chromium as a player would: the page
loads without a console error and reaches the play scene, swipes on line 1
earn gold, a tap buys the belt-speed upgrade, a reload keeps the gold and
the levels, a mouse click buys it again, and a tab hidden and then killed
loses nothing since the last purchase.

    /usr/bin/python3 web/test/page_test.py build-web/site

The page is served from a path below the root, as a static host would."""

import json
import os
import sys
import threading
import time

from devtools import Browser, DevToolsError

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from serve import make_server  # noqa: E402

PREFIX = "/games/beltworks/"
PLAY_SCENE = "GameMainScreen"
UPGRADE = "BeltScroll/engine1/engineUI/upBtnTr/beltUI/upBtn"

# Page-side helpers: the game's answers, and logical screen points (1080 x 1920,
# top-left origin) in page pixels, through SDL's letterboxed logical size.
HELPERS = """
window.beltworksTest = {
  ask: (q) => JSON.parse(Module.ccall("beltworks_inspect", "string", ["string"], [q])),
  toPage: (p) => {
    const r = Module.canvas.getBoundingClientRect();
    const scale = Math.min(r.width / 1080, r.height / 1920);
    return {x: r.left + (r.width - 1080 * scale) / 2 + p.x * scale,
            y: r.top + (r.height - 1920 * scale) / 2 + p.y * scale};
  },
};
"""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
    passed(message)


def passed(message):
    """What a wait_for that did not raise has shown."""
    print("ok:", message)


def ask(page, query):
    return page.evaluate(f"window.beltworksTest ? beltworksTest.ask({json.dumps(query)}) : null")


def wait_for(page, what, predicate, seconds):
    deadline = time.time() + seconds
    value = None
    while time.time() < deadline:
        try:
            value = predicate()
        except DevToolsError:
            value = None  # the module is not there yet
        if value:
            return value
        page.pump(0.2)
    raise Failure(f"{what}: not within {seconds} s (last: {value!r})")


def open_game(browser, url):
    page = browser.open_page(url)
    wait_for(page, "the module starts", lambda: page.evaluate(
        "typeof Module !== 'undefined' && !!Module.calledRun && (eval(" + json.dumps(HELPERS) + "), true)"), 60)
    wait_for(page, "the play scene", lambda: ask(page, "scene") == PLAY_SCENE and ask(page, "state"), 60)
    return page


def gold(page):
    return int(ask(page, "state")["gold"])


# A finger or the mouse: down, moves, up.
POINTER = {"touch": ("touchStart", "touchMove", "touchEnd"),
           "mouse": ("mousePressed", "mouseMoved", "mouseReleased")}


def press_move_release(page, pointer, points, pause):
    down, move, up = POINTER[pointer]
    send = page.touch if pointer == "touch" else page.mouse
    if pointer == "mouse":
        send("mouseMoved", points[0]["x"], points[0]["y"])  # a mouse is over the spot before it presses
    send(down, points[0]["x"], points[0]["y"])
    for p in points[1:]:
        page.pump(pause)
        send(move, p["x"], p["y"])
    page.pump(pause)
    send(up, points[-1]["x"], points[-1]["y"])
    page.pump(0.1)


def swipe_line_one(page, pointer="touch"):
    """Across line 1 (floor y = -2), as the first-sale script drags it."""
    start = page.evaluate("beltworksTest.toPage(beltworksTest.ask('world -1 -2'))")
    end = page.evaluate("beltworksTest.toPage(beltworksTest.ask('world 3 -2'))")
    steps = 8
    points = [{"x": start["x"] + (end["x"] - start["x"]) * i / steps, "y": start["y"]} for i in range(steps + 1)]
    press_move_release(page, pointer, points, 0.03)


def tap_widget(page, path, pointer="touch"):
    at = page.evaluate(f"beltworksTest.toPage(beltworksTest.ask({json.dumps('widget ' + path)}))")
    press_move_release(page, pointer, [at], 0.1)
    page.pump(0.2)


def upgrade_ready(page):
    rows = ask(page, "ui")
    return any(r["path"].endswith(UPGRADE) and r.get("interactable") for r in rows)


def line_one(state):
    return state["engineDic"]["1"]


def progress(state):
    """What a save must keep: gold, the player's level and line 1's levels."""
    line = line_one(state)
    return {"gold": state["gold"], "level": state["level"],
            "line1": {k: v for k, v in line.items() if "level" in k.lower() or "lv" in k.lower()}}


def main(site):
    server, url = make_server(site, prefix=PREFIX)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser = Browser()
    started = time.time()
    try:
        page = open_game(browser, url)
        passed(f"the page reaches the play scene ({time.time() - started:.1f} s from navigation)")
        check(not page.errors(), f"no console error while loading {page.errors()}")

        for _ in range(6):
            swipe_line_one(page)
        wait_for(page, "gold from six swipes", lambda: gold(page) > 0, 30)
        passed(f"six swipes on line 1 earn gold ({gold(page)})")

        wait_for(page, "the belt-speed upgrade affordable",
                 lambda: upgrade_ready(page) or swipe_line_one(page), 120)
        before = ask(page, "state")
        tap_widget(page, UPGRADE)
        after = wait_for(page, "the upgrade bought",
                         lambda: (s := ask(page, "state")) and progress(s)["line1"] != progress(before)["line1"] and s, 10)
        check(line_one(after)["beltLv"] == line_one(before)["beltLv"] + 1,
              f"a tap on the upgrade buys it ({progress(before)['line1']} -> {progress(after)['line1']})")

        kept = progress(ask(page, "state"))
        page.reload()
        page.pump(1)
        wait_for(page, "the play scene after a reload", lambda: (
            page.evaluate("typeof Module !== 'undefined' && !!Module.calledRun && (eval(" + json.dumps(HELPERS) +
                          "), true)") and ask(page, "scene") == PLAY_SCENE and ask(page, "state")), 60)
        reloaded = progress(ask(page, "state"))
        check(reloaded["line1"] == kept["line1"] and reloaded["level"] == kept["level"]
              and int(reloaded["gold"]) >= int(kept["gold"]) * 0.9,
              f"a reload keeps the gold and the levels ({kept} -> {reloaded})")

        # The second round with the mouse.
        wait_for(page, "the upgrade affordable again", lambda: upgrade_ready(page) or swipe_line_one(page, "mouse"), 120)
        tap_widget(page, UPGRADE, "mouse")
        bought = progress(wait_for(page, "the second upgrade bought", lambda: (s := ask(page, "state")) and
                                   line_one(s)["beltLv"] > reloaded["line1"]["beltLv"] and s, 10))
        passed("a mouse click buys the upgrade again, with mouse drags on line 1 between")
        check(not page.errors(), f"no console error in the whole run {page.errors()}")
        page.hide()
        check(page.evaluate("document.visibilityState") == "hidden", "the tab is hidden")
        page.pump(1)
        # Killed, as a phone ends a background tab: no pagehide, no unload. Only
        # what the hidden page handed to the browser's storage is left.
        browser.kill()
        browser = Browser(profile=browser.profile)
        page = open_game(browser, url)
        reopened = progress(ask(page, "state"))
        check(reopened["line1"] == bought["line1"] and reopened["level"] == bought["level"],
              f"a tab hidden then closed loses nothing since the last purchase ({bought} -> {reopened})")
        check(not page.errors(), f"no console error after the restart {page.errors()}")
    finally:
        browser.close()
        server.shutdown()
    print(f"page test passed in {time.time() - started:.0f} s")


if __name__ == "__main__":
    try:
        main(sys.argv[1] if len(sys.argv) > 1 else "build-web/site")
    except (Failure, DevToolsError) as e:
        print("FAILED:", e, file=sys.stderr)
        sys.exit(1)
