#!/usr/bin/env python3
"""The browser build in a real browser: Chromium headless, driven through its
DevTools protocol, loads the site from a local server, plays level 1's
tutorial with touch events as a phone delivers them (one touch down, moves,
one touch up), wins it, reloads the page and finds level 2 unlocked. It reads
the game's state through window.creaseDumpState() (the JSON of --dump-state),
measures the start (first frame, level taking input) and saves screenshots
at 390 x 844 (device pixel ratio 3) and 1080 x 1920.

    browser_test.py SITE_DIR OUT_DIR

Exit status 0 when every check passed; the figures are printed and written to
OUT_DIR/figures.json.
"""
import base64
import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

HERE = pathlib.Path(__file__).resolve().parent
CHROMIUM = os.environ.get("CREASE_CHROMIUM", "/usr/bin/chromium")
# Generous: the page's wasm is compiled and the pictures made on a software
# GPU on a busy machine. The figures are reported, not checked against these.
LOAD_TIMEOUT = 120.0


class Failure(Exception):
    pass


class DevTools:
    """One page's DevTools connection: calls and the console lines it reports."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self.on_event(message)

    def on_event(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")


class Browser:
    def __init__(self, profile):
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--enable-unsafe-swiftshader",
             "--use-angle=swiftshader", "--remote-debugging-port=0", f"--user-data-dir={profile}",
             "--no-first-run", "--no-default-browser-check", "--disable-extensions",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, start_new_session=True)
        port = None
        deadline = time.monotonic() + 60
        while port is None and time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                raise Failure("chromium ended before it listened")
            if "DevTools listening on ws://" in line:
                port = int(line.split("ws://")[1].split("/")[0].split(":")[1])
        if port is None:
            raise Failure("chromium did not start its DevTools server")
        # The rest of its output is not read: keep the pipe from filling.
        subprocess.Popen(["cat"], stdin=self.process.stderr, stdout=subprocess.DEVNULL)
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.tools = DevTools(page["webSocketDebuggerUrl"])
        self.tools.call("Runtime.enable")
        self.tools.call("Page.enable")

    def close(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=20)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            os.killpg(self.process.pid, signal.SIGKILL)


class Page:
    def __init__(self, tools):
        self.tools = tools

    def size(self, width, height, ratio, mobile):
        self.tools.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                        deviceScaleFactor=ratio, mobile=mobile, screenOrientation={"type": "portraitPrimary", "angle": 0})
        self.tools.call("Emulation.setTouchEmulationEnabled", enabled=mobile, maxTouchPoints=5)

    def state(self):
        text = self.tools.evaluate("typeof creaseDumpState === 'function' ? creaseDumpState() : 'null'")
        return json.loads(text) if text else None

    def now(self):
        return self.tools.evaluate("performance.now()")

    def wait_for(self, what, test, timeout=LOAD_TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            state = self.state()
            if state and test(state):
                return state
            time.sleep(0.05)
        raise Failure(f"timed out waiting for {what}; last state: {json.dumps(self.state())[:2000]}")

    def wait_frames(self, count):
        start = self.state()["frame"]
        return self.wait_for(f"{count} frames", lambda s: s["frame"] >= start + count)

    def shot(self, path):
        data = self.tools.call("Page.captureScreenshot", format="png")["data"]
        pathlib.Path(path).write_bytes(base64.b64decode(data))

    def touch(self, kind, point=None):
        points = [] if point is None else [{"x": point[0], "y": point[1], "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.tools.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)


def css_point(state, world, ratio):
    """A world point in CSS pixels, from the dump's camera (device pixels)."""
    camera = state["camera"]
    ox, oy = camera["screenOfWorldOrigin"]
    ux, uy = camera["screenPerWorldUnit"]
    return ((ox + world[0] * ux) / ratio, (oy + world[1] * uy) / ratio)


def pixel_ratio(page, state):
    """Device pixels per CSS pixel of the game's drawing surface."""
    return state["screen"]["width"] / page.tools.evaluate("window.innerWidth")


def drag(page, state, points, frames_between=1):
    """Down once at the first point, moves through the rest, up once at the last."""
    ratio = pixel_ratio(page, state)
    css = [css_point(state, p, ratio) for p in points]
    page.touch("touchStart", css[0])
    page.wait_frames(frames_between)
    for p in css[1:]:
        page.touch("touchMove", p)
        page.wait_frames(frames_between)
    page.touch("touchEnd")
    page.wait_frames(2)


def check(condition, message):
    if not condition:
        raise Failure(message)


def play_tutorial(page, out):
    state = page.wait_for("level 1's tutorial", lambda s: s["scene"] == "GamePlayOldUI"
                          and (s["sections"].get("screens") or {}).get("tutorial", {}).get("step") == 1)
    check(state["sections"]["game"]["currentMap"] == 1, "a fresh store starts on level 1")
    state = page.wait_frames(30)  # the level's entrance
    page.shot(out / "level1-390x844.png")
    answer = state["sections"]["sheet"]["winCheckSliceMode"]["answer"]
    y = answer["p1MatchedOfPoint2"][1]
    # 1: the cut across the sheet along the answer's line.
    drag(page, state, [(-7 + 14 * i / 8, y + 0.1 - 0.1 * i / 8) for i in range(9)])
    state = page.wait_for("the cut", lambda s: s["sections"]["sheet"]["isSliced"], timeout=10)
    state = page.wait_for("tutorial step 2", lambda s: s["sections"]["screens"]["tutorial"]["step"] == 2, timeout=10)
    page.shot(out / "cut-390x844.png")
    # 2: drag the cut-off part down until it fits, 3: let go.
    ratio = pixel_ratio(page, state)
    start = (0, y + 3)
    page.touch("touchStart", css_point(state, start, ratio))
    page.wait_frames(1)
    d = 0.1
    while d <= 6.0:
        page.touch("touchMove", css_point(state, (0, start[1] - d), ratio))
        state = page.wait_frames(1)
        if state["sections"]["screens"]["tutorial"]["step"] == 3:
            break
        d += 0.1
    check(state["sections"]["screens"]["tutorial"]["step"] == 3, "the part never fitted while dragged")
    page.touch("touchEnd")
    state = page.wait_for("the win", lambda s: s["sections"]["sheet"]["winCheckSliceMode"]["isWin"], timeout=10)
    state = page.wait_for("level 1 completed", lambda s: s["prefs"].get("IsCompletedMap1") == 1, timeout=20)
    check(state["prefs"].get("IsUnlockedMap2") == 1, "winning level 1 unlocks level 2")
    page.wait_for("the completion screen", lambda s: s["sections"]["screens"]["levelComplete"]["open"], timeout=20)
    page.wait_frames(60)
    page.shot(out / "complete-390x844.png")
    return state


def main():
    site, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    figures = {}
    work = pathlib.Path(tempfile.mkdtemp(prefix="crease-browser-"))
    server = subprocess.Popen([sys.executable, str(HERE / "serve.py"), str(site), "0"],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        url = server.stdout.readline().strip()
        browser = Browser(work / "profile")
        page = Page(browser.tools)
        page.size(390, 844, 3, True)

        # A fresh visit: the first frame, the loading scene, level 1 taking input.
        browser.tools.call("Page.navigate", url=url)
        state = page.wait_for("the first frame", lambda s: s["frame"] >= 1)
        figures["firstFrameMs"] = page.now()
        check(state["scene"] == "Loading" or state["frame"] > 1, "the first scene is the loading scene")
        figures["firstScene"] = state["scene"]
        state = page.wait_for("level 1 taking input", lambda s: s["scene"] == "GamePlayOldUI"
                              and (s["sections"].get("game") or {}).get("playing"))
        figures["levelTakesInputMs"] = page.now()
        check(state["screen"]["width"] == 390 * 3 and state["screen"]["height"] == 844 * 3,
              f"the canvas is drawn at the device's pixels: {state['screen']}")
        check(page.tools.evaluate("crossOriginIsolated"), "the page is cross-origin isolated")
        check(page.tools.evaluate("document.scrollingElement.scrollHeight <= window.innerHeight"),
              "the page does not scroll")

        won = play_tutorial(page, out)
        # The win is durable once the copy to IndexedDB has settled.
        deadline = time.monotonic() + 10
        while not page.tools.evaluate("Module.creaseStoreSettled() && Module.creaseStore.copies > 0"):
            check(time.monotonic() < deadline, "the store was never copied to IndexedDB")
            time.sleep(0.05)
        check(page.tools.evaluate("Module.creaseStore.persistent"), "the store is kept in IndexedDB")

        # Reloaded, the game remembers: level 2 is unlocked and is the one to play.
        browser.tools.call("Page.reload", ignoreCache=True)
        time.sleep(0.5)
        # Past level 1 the game opens on its main menu.
        state = page.wait_for("the main menu after the reload", lambda s: s["scene"] == "GamePlayOldUI"
                              and "MainMenuUI" in ((s["sections"].get("menus") or {}).get("open") or []))
        check(state["prefs"].get("IsUnlockedMap2") == 1, f"level 2 is unlocked after the reload: {state['prefs']}")
        check(state["prefs"].get("IsCompletedMap1") == 1, "level 1 is completed after the reload")
        page.wait_frames(60)
        page.shot(out / "reloaded-390x844.png")
        figures["afterReload"] = {"scene": state["scene"], "currentMap": state["sections"]["game"]["currentMap"],
                                  "menus": state["sections"].get("menus", {}).get("open")}

        # A tall phone at 1 CSS pixel per device pixel, and rotated.
        page.size(1080, 1920, 1, False)
        state = page.wait_for("the 1080 x 1920 surface", lambda s: s["screen"]["width"] == 1080 and s["screen"]["height"] == 1920)
        page.wait_frames(30)
        page.shot(out / "1080x1920.png")
        page.size(844, 390, 3, True)
        state = page.wait_for("the rotated surface", lambda s: s["screen"]["width"] == 844 * 3 and s["screen"]["height"] == 390 * 3)
        page.wait_frames(30)
        page.shot(out / "rotated-844x390.png")
        figures["problems"] = state.get("logProblems", [])
        (out / "state.json").write_text(json.dumps(won, indent=2))
        print(json.dumps(figures, indent=2))
        (out / "figures.json").write_text(json.dumps(figures, indent=2))
        print("browser test: passed")
        return 0
    except Failure as failure:
        print(f"browser test: FAILED: {failure}", file=sys.stderr)
        if browser:
            print("\n".join(browser.tools.console[-60:]), file=sys.stderr)
        return 1
    finally:
        if browser:
            (out / "console.txt").write_text("\n".join(browser.tools.console))
            browser.close()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
