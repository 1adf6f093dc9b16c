#!/usr/bin/env python3
"""The browser build in a real browser: Chromium headless, driven through its
DevTools protocol, loads the site from a local server, plays level 1's
tutorial with touch events as a phone delivers them (one touch down, moves,
one touch up), wins it, reloads the page and finds level 2 unlocked; then, on
a 1080 x 1920 phone, starts level 2 from the main menu, wins it and level 3
by touch, reloads and finds level 4 unlocked. It reads the game's state
through window.creaseDumpState() (the JSON of --dump-state), checks the
screenshots where a player would see a fault, measures the start (first
frame, level taking input) and the compressed download, and saves
screenshots at 390 x 844 (device pixel ratio 3), 1080 x 1920 and rotated.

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

import gzip

import websocket
from PIL import Image

HERE = pathlib.Path(__file__).resolve().parent
CHROMIUM = os.environ.get("CREASE_CHROMIUM", "/usr/bin/chromium")
# Generous: the page's wasm is compiled and the pictures made on a software
# GPU on a busy machine. The figures are reported, not checked against these.
LOAD_TIMEOUT = 120.0
# The whole download, compressed as a server sends it (gzip).
DOWNLOAD_GOAL = 12 * 1000 * 1000
# 1080 x 1920: the main menu's play button and the level-complete screen's
# next button (the desktop's screen tests press the same points).
PLAY_BUTTON = (540, 1380)
NEXT_BUTTON = (635, 1550)


class Failure(Exception):
    pass


class DevTools:
    """One page's DevTools connection: calls and the console lines it reports."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.responses = []  # the URLs the page fetched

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
        if message.get("method") == "Network.responseReceived":
            self.responses.append(message["params"]["response"]["url"])
        elif message.get("method") == "Runtime.consoleAPICalled":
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
        self.tools.call("Network.enable")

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

    def frames(self):
        return self.tools.evaluate("Module.creaseRunning ? Module._crease_frames_driven() : 0")

    def wait_frames(self, count, dump=True):
        """Waits for `count` more frames; returns the state then (if `dump`)."""
        target = self.frames() + count
        deadline = time.monotonic() + LOAD_TIMEOUT
        while self.frames() < target:
            check(time.monotonic() < deadline, f"timed out waiting for {count} frames")
            time.sleep(0.005)
        return self.state() if dump else None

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
    page.wait_frames(frames_between, dump=False)
    for p in css[1:]:
        page.touch("touchMove", p)
        page.wait_frames(frames_between, dump=False)
    page.touch("touchEnd")
    page.wait_frames(2, dump=False)


def check(condition, message):
    if not condition:
        raise Failure(message)


def tap(page, css):
    """A finger's tap at a point in CSS pixels: down once, up once."""
    page.touch("touchStart", css)
    page.wait_frames(2, dump=False)
    page.touch("touchEnd")
    page.wait_frames(2, dump=False)


# What a player sees on a screenshot.
PAPER_BACKGROUND = (246, 239, 224)  # the table the sheet lies on


def colour_distance(a, b):
    return sum(abs(x - y) for x, y in zip(a[:3], b[:3]))


def load_shot(path):
    return Image.open(path).convert("RGB")


def check_fills_the_screen(path, width, height):
    """Drawn at the device's pixels, nothing left black or undrawn, with content."""
    image = load_shot(path)
    check(image.size == (width, height), f"{path.name} is {image.size}, not {width} x {height}")
    small = image.resize((60, 60))
    pixels = list(small.getdata())
    black = sum(1 for p in pixels if sum(p) < 30)
    check(black < len(pixels) // 50, f"{path.name}: {black} of {len(pixels)} samples are black (undrawn)")
    check(len(set(pixels)) > 40, f"{path.name} is nearly one colour: nothing drawn on it")
    return image


def check_sheet_drawn(state, path, ratio):
    """The level's picture shows where the sheet lies (around the world's
    origin): there it differs from the bare table."""
    image = load_shot(path)
    inside = []
    for wx in (-4, 0, 4):
        for wy in (-5, 0, 5):
            x, y = css_point(state, (wx, wy), ratio)
            inside.append(image.getpixel((int(x * ratio), int(y * ratio))))
    differs = sum(1 for p in inside if colour_distance(p, PAPER_BACKGROUND) > 40)
    check(differs >= 3, f"{path.name}: the sheet's middle looks like the bare table: {inside}")


def check_letterbox(path):
    """A landscape screen: the game stands in the middle, the sides are the plain table."""
    image = load_shot(path)
    w, h = image.size
    for x in (int(w * 0.03), int(w * 0.97)):
        column = [image.getpixel((x, int(h * f))) for f in (0.1, 0.3, 0.5, 0.7, 0.9)]
        check(all(colour_distance(p, column[0]) < 12 for p in column),
              f"{path.name}: the side at x={x} is not a plain letterbox: {column}")
    middle = image.crop((w // 3, 0, 2 * w // 3, h)).resize((40, 40))
    check(len(set(middle.getdata())) > 40, f"{path.name}: nothing drawn in the middle")


def play_level(page, state, number, out, leave_at_the_win=False):
    """A level as a player wins it: a cut along the answer's first line, then
    the part beyond it carried across onto the second, one finger each time."""
    answer = state["sections"]["sheet"]["winCheckSliceMode"]["answer"]
    check(answer["indexOfMap"] == number, f"the sheet is level {answer['indexOfMap']}, not {number}")
    p1, p2 = answer["point1"], answer["point2"]
    a, b = answer["p1MatchedOfPoint1"], answer["p2MatchedOfPoint1"]
    length = ((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2) ** 0.5
    d = ((a[0] - b[0]) / length, (a[1] - b[1]) / length)
    shift = (p2[0] - p1[0], p2[1] - p1[1])
    distance = (shift[0] ** 2 + shift[1] ** 2) ** 0.5
    n = (-shift[0] / distance, -shift[1] / distance)  # away from the second line
    drag(page, state, [(p1[0] + d[0] * t, p1[1] + d[1] * t) for t in (-3, -2, -1, 0, 1, 2, 3)])
    state = page.wait_for(f"level {number}'s cut", lambda s: s["sections"]["sheet"]["isSliced"], timeout=10)
    page.shot(out / f"level{number}-cut.png")
    start = (p1[0] + n[0] * 1.2, p1[1] + n[1] * 1.2)
    steps = 24
    drag(page, state, [(start[0] + shift[0] * i / steps, start[1] + shift[1] * i / steps)
                       for i in range(steps + 1)])
    state = page.wait_for(f"level {number} won",
                          lambda s: s["sections"]["sheet"]["winCheckSliceMode"]["isWin"], timeout=10)
    state = page.wait_for(f"level {number} completed",
                          lambda s: s["prefs"].get(f"IsCompletedMap{number}") == 1, timeout=20)
    check(state["prefs"].get(f"IsUnlockedMap{number + 1}") == 1,
          f"winning level {number} unlocks level {number + 1}")
    if leave_at_the_win:  # as a player closing the tab the moment the level is won
        return state
    page.wait_for("the completion screen", lambda s: s["sections"]["screens"]["levelComplete"]["open"],
                  timeout=20)
    page.wait_frames(60)
    page.shot(out / f"level{number}-complete.png")
    return state


def wait_level_playing(page, number):
    return page.wait_for(f"level {number} taking input", lambda s: s["scene"] == "GamePlayOldUI"
                         and (s["sections"].get("game") or {}).get("playing")
                         and s["sections"]["game"]["currentMap"] == number
                         and not s["sections"]["screens"]["levelComplete"]["open"]
                         and not ((s["sections"].get("menus") or {}).get("open")))


def wait_store_confirmed(page):
    """Every commit so far confirmed by IndexedDB."""
    deadline = time.monotonic() + 10
    while not page.tools.evaluate("!Module.creaseStorePending() && Module.creaseStore.confirmed > 0"):
        check(time.monotonic() < deadline, "the store's commits were never confirmed by IndexedDB")
        time.sleep(0.05)


BREAK_INDEXEDDB = ("window.creaseSyncfs = FS.syncfs; FS.syncfs = function (populate, done) {"
                   " setTimeout(function () { done(new Error('QuotaExceededError')); }, 0); }; true")
MEND_INDEXEDDB = "FS.syncfs = window.creaseSyncfs; true"


def wait_page(page, what, expression, timeout=10):
    deadline = time.monotonic() + timeout
    while not page.tools.evaluate(expression):
        check(time.monotonic() < deadline, f"timed out waiting for {what}")
        time.sleep(0.05)


def check_analytics(page, console, event):
    """An analytics event reaches the console and the data folder's JSON lines."""
    prefix = "crease: analytics: "
    logged = [json.loads(line[len(prefix):]) for line in console if line.startswith(prefix)]
    check(any(e.get("event") == event for e in logged), f"no {event} event in the console: {logged}")
    text = page.tools.evaluate("(function () { try { return FS.readFile('/store/analytics.jsonl', "
                               "{encoding: 'utf8'}); } catch (e) { return ''; } })()")
    kept = [json.loads(line) for line in text.splitlines() if line.strip()]
    check(any(e.get("event") == event for e in kept), f"no {event} event in analytics.jsonl: {text[:500]}")


def download_size(site, urls):
    """The files the page fetched, as the server would send them compressed."""
    sizes = {"gzip": 0, "brotli": 0, "raw": 0, "files": {}}
    names = {u.split("?")[0].rsplit("/", 1)[-1] or "index.html" for u in urls
             if u.startswith("http://127.0.0.1")}
    # Fetched by the worker threads and the service worker, out of the page's sight.
    names |= {"crease.worker.js", "sw.js"}
    for name in sorted(names):
        path = site / name
        if not path.is_file():
            continue
        data = path.read_bytes()
        packed = len(gzip.compress(data, 9))
        squeezed = len(subprocess.run(["brotli", "-c", str(path)], capture_output=True, check=True).stdout)
        sizes["files"][name] = {"raw": len(data), "gzip": packed, "brotli": squeezed}
        sizes["raw"] += len(data)
        sizes["gzip"] += packed
        sizes["brotli"] += squeezed
    return sizes


def play_tutorial(page, out):
    state = page.wait_for("level 1's tutorial", lambda s: s["scene"] == "GamePlayOldUI"
                          and (s["sections"].get("screens") or {}).get("tutorial", {}).get("step") == 1)
    check(state["sections"]["game"]["currentMap"] == 1, "a fresh store starts on level 1")
    state = page.wait_frames(30)  # the level's entrance
    page.shot(out / "level1-390x844.png")
    check_fills_the_screen(out / "level1-390x844.png", 390 * 3, 844 * 3)
    check_sheet_drawn(state, out / "level1-390x844.png", pixel_ratio(page, state))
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
    check_fills_the_screen(out / "complete-390x844.png", 390 * 3, 844 * 3)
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
        wait_store_confirmed(page)
        check(page.tools.evaluate("Module.creaseStore.persistent"), "the store is kept in IndexedDB")
        check_analytics(page, browser.tools.console, "level_001")
        figures["download"] = download_size(site, browser.tools.responses)
        check(figures["download"]["gzip"] <= DOWNLOAD_GOAL,
              f"the download is {figures['download']['gzip']} bytes compressed, over {DOWNLOAD_GOAL}")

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
        check_fills_the_screen(out / "reloaded-390x844.png", 390 * 3, 844 * 3)
        figures["afterReload"] = {"scene": state["scene"], "currentMap": state["sections"]["game"]["currentMap"],
                                  "menus": state["sections"].get("menus", {}).get("open")}

        # A tall phone at 1 CSS pixel per device pixel: levels 2 and 3 from the main menu.
        page.size(1080, 1920, 1, True)
        state = page.wait_for("the 1080 x 1920 surface", lambda s: s["screen"]["width"] == 1080 and s["screen"]["height"] == 1920)
        page.wait_frames(30)
        page.shot(out / "1080x1920.png")
        check_fills_the_screen(out / "1080x1920.png", 1080, 1920)
        tap(page, PLAY_BUTTON)
        wait_level_playing(page, 2)
        state = page.wait_frames(30)  # the level's entrance
        page.shot(out / "level2-1080x1920.png")
        check_sheet_drawn(state, out / "level2-1080x1920.png", 1)
        # IndexedDB refuses every copy from level 2's win on (a full quota):
        # the win is kept in memory and reported pending, not confirmed; once
        # IndexedDB takes copies again, the page's retry confirms it.
        page.tools.evaluate(BREAK_INDEXEDDB)
        state = play_level(page, state, 2, out)
        wait_page(page, "the copies to fail", "Module.creaseStore.failed")
        check(page.tools.evaluate("Module.creaseStorePending()"), "a commit IndexedDB refused is not pending")
        check(sum("could not be written to IndexedDB" in line for line in browser.tools.console) == 1,
              "the failed copies are not reported once in the console")
        page.tools.evaluate(MEND_INDEXEDDB)
        wait_store_confirmed(page)
        tap(page, NEXT_BUTTON)
        wait_level_playing(page, 3)
        state = page.wait_frames(30)
        page.shot(out / "level3-1080x1920.png")
        check_sheet_drawn(state, out / "level3-1080x1920.png", 1)
        # Level 3 won, the tab is closed at once (reloaded): the win is kept.
        won = play_level(page, state, 3, out, leave_at_the_win=True)
        browser.tools.call("Page.reload", ignoreCache=True)
        time.sleep(0.5)
        state = page.wait_for("the main menu after the second reload", lambda s: s["scene"] == "GamePlayOldUI"
                              and "MainMenuUI" in ((s["sections"].get("menus") or {}).get("open") or []))
        for key in ("IsCompletedMap2", "IsCompletedMap3", "IsUnlockedMap4"):
            check(state["prefs"].get(key) == 1, f"{key} is kept after the reload: {state['prefs']}")

        # Rotated: landscape, letterboxed.
        page.size(844, 390, 3, True)
        state = page.wait_for("the rotated surface", lambda s: s["screen"]["width"] == 844 * 3 and s["screen"]["height"] == 390 * 3)
        page.wait_frames(30)
        page.shot(out / "rotated-844x390.png")
        check_fills_the_screen(out / "rotated-844x390.png", 844 * 3, 390 * 3)
        check_letterbox(out / "rotated-844x390.png")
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
