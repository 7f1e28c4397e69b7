"""A small client of Chromium's DevTools protocol: starts Debian's chromium
headless on a fresh profile, opens one page and drives it (evaluate, touch,
mouse, lifecycle), keeping every console error and uncaught exception."""

import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket  # Debian's python3-websocket


class DevToolsError(RuntimeError):
    pass


class Browser:
    FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--remote-debugging-port=0", "--window-size=540,960"]

    def __init__(self, profile=None, executable="chromium"):
        """A fresh profile unless one is given (a browser started again on the same storage)."""
        self.profile = profile or tempfile.mkdtemp(prefix="beltworks-chromium-")
        flags = list(self.FLAGS) + ["--user-data-dir=" + self.profile]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.process = subprocess.Popen([executable] + flags + ["about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise DevToolsError("chromium did not open its DevTools port")
            time.sleep(0.1)
        time.sleep(0.1)
        with open(port_file) as f:
            port, path = f.read().split()[:2]
        self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}{path}", timeout=60)
        self.next_id = 0
        self.events = []

    def close(self, keep_profile=False):
        try:
            self.socket.close()
        except Exception:
            pass
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if not keep_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def kill(self):
        """Gone at once, as a phone ends a background tab: no unload, no pagehide.
        The profile stays for a browser started again on it."""
        try:
            self.socket.close()
        except Exception:
            pass
        self.process.kill()
        self.process.wait()

    def call(self, method, params=None, session=None, timeout=60):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        deadline = time.time() + timeout
        while time.time() < deadline:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise DevToolsError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)
        raise DevToolsError(f"{method}: no answer in {timeout} s")

    def open_page(self, url):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        page.navigate(url)
        return page


class Page:
    def __init__(self, browser, target, session):
        self.browser, self.target, self.session = browser, target, session
        for domain in ("Runtime", "Log", "Page"):
            self.call(f"{domain}.enable")

    def call(self, method, params=None, timeout=60):
        return self.browser.call(method, params, self.session, timeout)

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def reload(self):
        self.call("Page.reload", {"ignoreCache": False})

    def close(self):
        self.browser.call("Target.closeTarget", {"targetId": self.target})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise DevToolsError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def hide(self):
        """Another tab comes to the front: this page gets a real
        visibilitychange to hidden and stops drawing."""
        other = self.browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.browser.call("Target.activateTarget", {"targetId": other})

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def mouse(self, kind, x, y):
        self.mouse_down = kind == "mousePressed" or (kind == "mouseMoved" and getattr(self, "mouse_down", False))
        self.call("Input.dispatchMouseEvent",
                  {"type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" or self.mouse_down else "none",
                   "buttons": 1 if self.mouse_down else 0, "clickCount": 1 if kind != "mouseMoved" else 0})

    def errors(self):
        """Console errors, uncaught exceptions and failed loads seen so far, as text."""
        found = []
        for event in self.browser.events:
            if event.get("sessionId") != self.session:
                continue
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
                found.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", [])))
            elif method == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                found.append(details.get("exception", {}).get("description") or details.get("text", "exception"))
            elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
                found.append(params["entry"].get("text", "") + " " + params["entry"].get("url", ""))
        return found

    def pump(self, seconds):
        """Lets the page run, collecting its events."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                self.evaluate("0")
            except DevToolsError:
                pass  # between two documents while the page navigates
            time.sleep(min(0.05, max(0, deadline - time.time())))
