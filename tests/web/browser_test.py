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
On the way: the sound stays off until the first touch, then plays, and
pauses while the tab is hidden; the console shows no error or warning the
test did not provoke; a warm start fetches nothing and an offline start (the
server gone) plays from the service worker's copy. Then a Chromium without
WebGL plays level 1's cut in software at full size, and Firefox ESR
(firefox_test.py) plays the tutorial and finds it kept after a reload.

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
        self.from_network = []  # the URLs the page fetched past its service worker
        self.problems = []  # errors and warnings the page or the browser printed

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
        method = message.get("method")
        if method == "Network.responseReceived":
            response = message["params"]["response"]
            self.responses.append(response["url"])
            if not response.get("fromServiceWorker"):
                self.from_network.append(response["url"])
        elif method == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            line = " ".join(str(a.get("value", a.get("description", ""))) for a in args)
            self.console.append(line)
            # The game's own log says "crease: warning: ..." and "crease: error: ...".
            if message["params"].get("type") in ("error", "warning", "assert") or \
                    line.startswith(("crease: warning:", "crease: error:")):
                self.problems.append(f"console.{message['params']['type']}: {line}")
        elif method == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            line = "exception: " + details.get("exception", {}).get("description", details.get("text", ""))
            self.console.append(line)
            self.problems.append(line)
        elif method == "Log.entryAdded":  # the browser's own: failed loads, refused audio, workers
            entry = message["params"]["entry"]
            if entry.get("level") in ("error", "warning"):
                line = f"{entry.get('source')} {entry['level']}: {entry.get('text', '')} {entry.get('url', '')}"
                self.console.append(line)
                self.problems.append(line)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")


class Browser:
    def __init__(self, profile, flags=()):
        self.profile = profile
        # Sound starts only after the player's gesture, as on a phone.
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--enable-unsafe-swiftshader",
             "--use-angle=swiftshader", "--remote-debugging-port=0", f"--user-data-dir={profile}",
             "--no-first-run", "--no-default-browser-check", "--disable-extensions",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "--autoplay-policy=document-user-activation-required", *flags,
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
        self.tools.call("Log.enable")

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


def tap_button(page, name):
    """A tap on the middle of the named button of the screen on top."""
    state = page.state()
    ratio = pixel_ratio(page, state)
    found = [b["rect"] for b in (state["sections"].get("focus") or {}).get("buttons") or [] if b["name"] == name]
    check(found, f"no button {name} on the screen on top")
    x, y, w, h = found[0]
    tap(page, ((x + w / 2) / ratio, (y + h / 2) / ratio))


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


def check_sheet_drawn(state, path, ratio, shot_ratio=None):
    """The level's picture shows where the sheet lies (around the world's
    origin): there it differs from the bare table. `ratio`: the game's pixels
    per CSS pixel; `shot_ratio`: the screenshot's (the device's), if others."""
    image = load_shot(path)
    # The screenshot is at the device's pixels, the game's drawing may not be.
    shot_ratio = shot_ratio or ratio * image.size[0] / state["screen"]["width"]
    inside = []
    for wx in (-4, 0, 4):
        for wy in (-5, 0, 5):
            x, y = css_point(state, (wx, wy), ratio)
            inside.append(image.getpixel((int(x * shot_ratio), int(y * shot_ratio))))
    differs = sum(1 for p in inside if colour_distance(p, PAPER_BACKGROUND) > 40)
    check(differs >= 3, f"{path.name}: the sheet's middle looks like the bare table: {inside}")


FINGERTIP = 44  # CSS pixels


def check_fingertips(page, where, figures):
    """Every button of the screen on top (the dump's focus section lists
    them with their rectangles) is at least a fingertip in CSS pixels."""
    state = page.wait_frames(2)
    focus = state["sections"].get("focus") or {}
    ratio = pixel_ratio(page, state)
    buttons = [(b["name"], round(b["rect"][2] / ratio, 1), round(b["rect"][3] / ratio, 1))
               for b in focus.get("buttons") or []]
    check(buttons, f"{where}: the dump lists no buttons of the screen on top ({focus.get('screen')})")
    figures.setdefault("smallestButtonsCss", {})[where] = min(buttons, key=lambda b: min(b[1], b[2]))
    small = [b for b in buttons if b[1] < FINGERTIP or b[2] < FINGERTIP]
    check(not small, f"{where}: buttons smaller than a fingertip ({FINGERTIP} x {FINGERTIP} CSS px): {small}")


def check_waiting_caption(path):
    """A level waiting for its pictures shows no sheet but the dark words of
    its caption in the middle of the screen."""
    image = load_shot(path)
    w, h = image.size
    band = image.crop((w // 4, h * 45 // 100, w * 3 // 4, h * 55 // 100))
    dark = sum(1 for p in band.getdata() if sum(p[:3]) < 200)
    check(dark > 200, f"no caption in the middle of the screen while the level waits ({dark} dark pixels)")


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


# The levels' pictures fetched after the start are held back until the test
# lets them go, as on a slow link where they have not come yet.
HOLD_PICTURES = """(function () {
  var release;
  var held = new Promise(function (resolve) { release = resolve; });
  window.creaseReleasePictures = function () { release(); return true; };
  var pageFetch = window.fetch;
  window.fetch = function (input, init) {
    var url = typeof input === 'string' ? input : input.url;
    if (url.indexOf('pictures/') === -1) return pageFetch.call(window, input, init);
    return held.then(function () { return pageFetch.call(window, input, init); });
  };
})();"""
LATE_PICTURES = "Module.creaseLateFiles ? [Module.creaseLateFiles.arrived(), Module.creaseLateFiles.waiting()] : null"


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


def play_tutorial(page, out, after_cut=lambda: None, before_cut=lambda: None, profile=(390, 844, 3)):
    """Level 1's tutorial by touch, on a screen `profile` (CSS width, height,
    device pixel ratio); the screenshots are named after it."""
    width, height, dpr = profile
    name = f"{width}x{height}"
    state = page.wait_for("level 1's tutorial", lambda s: s["scene"] == "GamePlayOldUI"
                          and (s["sections"].get("screens") or {}).get("tutorial", {}).get("step") == 1)
    check(state["sections"]["game"]["currentMap"] == 1, "a fresh store starts on level 1")
    before_cut()
    state = page.wait_frames(30)  # the level's entrance
    page.shot(out / f"level1-{name}.png")
    check_fills_the_screen(out / f"level1-{name}.png", width * dpr, height * dpr)
    check_sheet_drawn(state, out / f"level1-{name}.png", pixel_ratio(page, state))
    answer = state["sections"]["sheet"]["winCheckSliceMode"]["answer"]
    y = answer["p1MatchedOfPoint2"][1]
    # 1: the cut across the sheet along the answer's line.
    drag(page, state, [(-7 + 14 * i / 8, y + 0.1 - 0.1 * i / 8) for i in range(9)])
    state = page.wait_for("the cut", lambda s: s["sections"]["sheet"]["isSliced"], timeout=10)
    state = page.wait_for("tutorial step 2", lambda s: s["sections"]["screens"]["tutorial"]["step"] == 2, timeout=10)
    page.shot(out / f"cut-{name}.png")
    after_cut()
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
    page.shot(out / f"complete-{name}.png")
    check_fills_the_screen(out / f"complete-{name}.png", width * dpr, height * dpr)
    return state


# Counts the sound SDL's audio callback hands the browser: every callback,
# and those whose buffer is not all silence.
SOUND_PROBE = """(function () {
  var audio = Module.SDL2 && Module.SDL2.audio, node = audio && audio.scriptProcessorNode;
  if (!node) return false;
  if (window.creaseSound) return true;
  var fill = node.onaudioprocess;
  window.creaseSound = { calls: 0, loud: 0 };
  node.onaudioprocess = function (e) {
    fill(e);
    creaseSound.calls++;
    var data = e.outputBuffer.getChannelData(0);
    for (var i = 0; i < data.length; i++) if (data[i] !== 0) { creaseSound.loud++; break; }
  };
  return true;
})()"""


def audio_state(page):
    return page.tools.evaluate("Module.creaseAudioState ? Module.creaseAudioState() : 'none'")


def sound(page):
    return page.tools.evaluate("window.creaseSound ? [creaseSound.calls, creaseSound.loud] : [0, 0]")


def check_sound_after_first_tap(page, figures):
    """Silent until the player's first gesture; the first tap starts it."""
    state = audio_state(page)
    figures["audioBeforeFirstTap"] = state
    check(state in ("suspended", "none"), f"the sound started before any gesture: {state}")
    tap(page, (8, 8))  # a corner of the table, where nothing is
    wait_page(page, "the sound after the first tap", "Module.creaseAudioState() === 'running'")
    wait_page(page, "the audio callback", SOUND_PROBE)
    before = sound(page)
    deadline = time.monotonic() + 10
    while sound(page)[1] == before[1]:
        check(time.monotonic() < deadline, f"the audio callback carries no sound: {sound(page)}")
        time.sleep(0.05)
    figures["audioAfterFirstTap"] = audio_state(page)


def check_sound_stops_while_hidden(browser, page, figures):
    """Another tab in front: the game's tab is hidden, its sound paused; back
    in front, it plays again."""
    other = browser.tools.call("Target.createTarget", url="about:blank")["targetId"]
    try:
        wait_page(page, "the tab to be hidden", "document.visibilityState === 'hidden'")
        wait_page(page, "the sound to pause", "Module.creaseAudioState() === 'suspended'")
        before = sound(page)
        time.sleep(2)
        after = sound(page)
        figures["hiddenTwoSeconds"] = {"callbacks": after[0] - before[0], "withSound": after[1] - before[1]}
        check(after[1] == before[1], f"sound played while the tab was hidden: {before} -> {after}")
    finally:
        browser.tools.call("Target.closeTarget", targetId=other)
    wait_page(page, "the tab to be shown", "document.visibilityState === 'visible'")
    wait_page(page, "the sound back", "Module.creaseAudioState() === 'running'")


# What the browser says that the game cannot help: SDL's sound goes through
# the ScriptProcessorNode, which Chromium calls deprecated (SDL 2 has no
# AudioWorklet back end).
UNAVOIDABLE = ("The ScriptProcessorNode is deprecated",)


def check_console_clean(tools, allowed=(), since=0):
    """No error or warning (from the `since`th on) beyond those the test
    provoked on purpose."""
    unexpected = [p for p in tools.problems[since:] if not any(a in p for a in (*allowed, *UNAVOIDABLE))]
    check(not unexpected, "the console reports problems:\n  " + "\n  ".join(unexpected[:20]))


def check_offline_start(browser, page, server, figures):
    """A warm start fetches nothing; with the server gone, the game starts
    from the service worker's copy, progress and all, with a clean console."""
    tools = browser.tools
    tools.from_network.clear()
    tools.call("Page.reload")
    time.sleep(0.5)
    page.wait_for("the main menu on a warm start", lambda s: s["scene"] == "GamePlayOldUI"
                  and "MainMenuUI" in ((s["sections"].get("menus") or {}).get("open") or []))
    fetched = [u for u in tools.from_network if u.startswith("http")]
    figures["warmStartFetched"] = fetched
    check(not fetched, f"a warm start fetched from the server: {fetched}")
    server.terminate()
    server.wait()
    problems = len(tools.problems)
    tools.call("Page.reload")
    time.sleep(0.5)
    state = page.wait_for("the main menu offline", lambda s: s["scene"] == "GamePlayOldUI"
                          and "MainMenuUI" in ((s["sections"].get("menus") or {}).get("open") or []))
    check(state["prefs"].get("IsUnlockedMap4") == 1, "the progress is there offline")
    # Every level's pictures come from the copy.
    wait_page(page, "every picture offline", "Module.creaseLateFiles.waiting() === 0", timeout=30)
    figures["latePicturesOffline"] = page.tools.evaluate(LATE_PICTURES)
    page.wait_frames(30)
    check_console_clean(tools, since=problems)


def play_without_webgl(site, out, work, figures):
    """A browser without WebGL and without storage (an old phone's private
    window): the game draws in software over the whole screen, a touch along
    the line drawn cuts there, and the game tells the player in its own
    notice that progress cannot be saved."""
    server = subprocess.Popen([sys.executable, str(HERE / "serve.py"), str(site), "0"],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        url = server.stdout.readline().strip()
        browser = Browser(work / "profile-no-webgl", flags=["--disable-webgl"])
        page = Page(browser.tools)
        page.size(390, 844, 3, True)
        browser.tools.call("Page.addScriptToEvaluateOnNewDocument",
                           source="Object.defineProperty(window, 'indexedDB', { value: undefined });")
        browser.tools.call("Page.navigate", url=url)
        state = page.wait_for("level 1's tutorial without WebGL", lambda s: s["scene"] == "GamePlayOldUI"
                              and (s["sections"].get("screens") or {}).get("tutorial", {}).get("step") == 1)
        figures["noWebGL"] = {"renderer": page.tools.evaluate(
            "(function () { try { return document.createElement('canvas').getContext('webgl') ? 'webgl' : 'none'; }"
            " catch (e) { return 'none'; } })()"), "screen": state["screen"]}
        state = page.wait_frames(30)
        shot = out / "no-webgl-390x844.png"
        page.shot(shot)
        check_fills_the_screen(shot, 390 * 3, 844 * 3)
        check_sheet_drawn(state, shot, pixel_ratio(page, state))
        answer = state["sections"]["sheet"]["winCheckSliceMode"]["answer"]
        y = answer["p1MatchedOfPoint2"][1]
        drag(page, state, [(-7 + 14 * i / 8, y + 0.1 - 0.1 * i / 8) for i in range(9)])
        page.wait_for("the cut without WebGL", lambda s: s["sections"]["sheet"]["isSliced"], timeout=10)
        page.shot(out / "no-webgl-cut-390x844.png")
        state = page.wait_for("the notice that progress cannot be saved",
                              lambda s: s["sections"]["saving"]["told"], timeout=10)
        figures["noStorage"] = state["sections"]["saving"]
        check(state["sections"]["saving"]["cannotSave"], "without storage the store says it saves")
        check(page.tools.evaluate("!Module.creaseStore.persistent"), "without IndexedDB the store is persistent")
        check_console_clean(browser.tools, allowed=("no accelerated renderer", "WebGL",
                                                    "kept only while this page is open", "progress store:"))
    finally:
        if browser:
            (out / "console-no-webgl.txt").write_text("\n".join(browser.tools.console))
            browser.close()
        server.terminate()
        server.wait()


def check_cannot_run(site, out, work, figures):
    """Where the game cannot run, the page says so in its own words and in the
    reader's language: a browser without WebAssembly (read in German), and a
    start that fails (read in Japanese)."""
    server = subprocess.Popen([sys.executable, str(HERE / "serve.py"), str(site), "0"],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    cases = [
        ("browser", "de", "Crease läuft in diesem Browser nicht",
         "try { delete window.WebAssembly; } catch (e) {}"
         " if (window.WebAssembly) Object.defineProperty(window, 'WebAssembly', { value: undefined });"),
        ("start", "ja", "Creaseを起動できませんでした",
         "WebAssembly.instantiate = WebAssembly.instantiateStreaming = function () {"
         " return Promise.reject(new Error('refused by the test')); };"),
    ]
    try:
        url = server.stdout.readline().strip()
        browser = Browser(work / "profile-cannot-run")
        page = Page(browser.tools)
        page.size(390, 844, 3, True)
        said = {}
        for kind, language, words, breakage in cases:
            script = browser.tools.call(
                "Page.addScriptToEvaluateOnNewDocument",
                source=f"Object.defineProperty(navigator, 'languages', {{ get: function () {{ return ['{language}']; }} }});"
                       + breakage)
            browser.tools.call("Page.navigate", url=url)
            wait_page(page, f"the page to say that the game cannot run ({kind})",
                      "!!(window.Module && Module.creaseCannotRun)", timeout=30)
            page.tools.evaluate("new Promise(function (done) { setTimeout(done, 300); })")
            seen = page.tools.evaluate(
                "[Module.creaseCannotRun, document.getElementById('cannot-run').textContent,"
                " document.documentElement.lang, !document.getElementById('splash').hidden,"
                " document.getElementById('bar').hidden]")
            said[kind] = seen[1]
            check(seen[0] == kind, f"the page takes a {kind} failure for a {seen[0]} one")
            check(words in seen[1] and seen[2] == language,
                  f"the page does not say it in its own words in {language}: {seen}")
            check(seen[3] and seen[4], f"the notice is not shown on the page in place of the progress: {seen}")
            page.shot(out / f"cannot-run-{kind}-390x844.png")
            browser.tools.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script["identifier"])
        figures["cannotRun"] = said
    finally:
        if browser:
            (out / "console-cannot-run.txt").write_text("\n".join(browser.tools.console))
            browser.close()
        server.terminate()
        server.wait()


def main():
    site, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    figures = {}
    started = time.monotonic()
    work = pathlib.Path(tempfile.mkdtemp(prefix="crease-browser-"))
    server = subprocess.Popen([sys.executable, str(HERE / "serve.py"), str(site), "0"],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        url = server.stdout.readline().strip()
        browser = Browser(work / "profile")
        page = Page(browser.tools)
        page.size(390, 844, 3, True)

        # A fresh visit: the first frame, the loading scene, level 1 taking input,
        # none of the other levels' pictures there yet.
        hold = browser.tools.call("Page.addScriptToEvaluateOnNewDocument", source=HOLD_PICTURES)
        browser.tools.call("Page.navigate", url=url)
        state = page.wait_for("the first frame", lambda s: s["frame"] >= 1)
        figures["firstFrameMs"] = page.now()
        check(state["scene"] == "Loading" or state["frame"] > 1, "the first scene is the loading scene")
        figures["firstScene"] = state["scene"]
        state = page.wait_for("level 1 taking input", lambda s: s["scene"] == "GamePlayOldUI"
                              and (s["sections"].get("game") or {}).get("playing"))
        figures["levelTakesInputMs"] = page.now()
        late = page.tools.evaluate(LATE_PICTURES)
        figures["latePicturesAtLevel1"] = late
        check(late and late[0] == 0 and late[1] > 100,
              f"level 1 does not take input before the other levels' pictures (arrived, waiting): {late}")
        check(state["screen"]["width"] == 390 * 3 and state["screen"]["height"] == 844 * 3,
              f"the canvas is drawn at the device's pixels: {state['screen']}")
        check(page.tools.evaluate("crossOriginIsolated"), "the page is cross-origin isolated")
        check(page.tools.evaluate("document.scrollingElement.scrollHeight <= window.innerHeight"),
              "the page does not scroll")

        # The player's first touch (the tutorial's cut) starts the sound.
        def before_cut():
            figures["audioBeforeFirstTouch"] = audio_state(page)
            check(figures["audioBeforeFirstTouch"] in ("suspended", "none"),
                  f"the sound started before any gesture: {figures['audioBeforeFirstTouch']}")

        def after_cut():
            wait_page(page, "the sound after the first touch", "Module.creaseAudioState() === 'running'")
            figures["audioAfterFirstTouch"] = audio_state(page)
            wait_page(page, "the audio callback", SOUND_PROBE)
            deadline = time.monotonic() + 10
            while sound(page)[1] == 0:
                check(time.monotonic() < deadline, f"the audio callback carries no sound: {sound(page)}")
                time.sleep(0.05)

        won = play_tutorial(page, out, after_cut=after_cut, before_cut=before_cut)
        check_fingertips(page, "completion 390x844", figures)
        check_sound_stops_while_hidden(browser, page, figures)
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
        check_fingertips(page, "main menu 390x844", figures)
        check_fills_the_screen(out / "reloaded-390x844.png", 390 * 3, 844 * 3)
        figures["afterReload"] = {"scene": state["scene"], "currentMap": state["sections"]["game"]["currentMap"],
                                  "menus": state["sections"].get("menus", {}).get("open")}

        # A tall phone at 1 CSS pixel per device pixel: levels 2 and 3 from the main menu.
        page.size(1080, 1920, 1, True)
        state = page.wait_for("the 1080 x 1920 surface", lambda s: s["screen"]["width"] == 1080 and s["screen"]["height"] == 1920)
        page.wait_frames(30)
        page.shot(out / "1080x1920.png")
        check_fills_the_screen(out / "1080x1920.png", 1080, 1920)
        # Level 2 opened before its pictures have come: the HUD says it is
        # loading, and the level starts once they come.
        tap(page, PLAY_BUTTON)
        page.wait_for("level 2 waiting for its pictures",
                      lambda s: (s["sections"].get("game") or {}).get("awaitingPictures")
                      and s["sections"]["game"]["currentMap"] == 2, timeout=20)
        page.wait_frames(30)
        state = page.state()
        check(state["sections"]["game"]["awaitingPictures"] and not state["sections"]["game"]["playing"],
              "level 2 started without its pictures")
        page.shot(out / "level2-waiting-1080x1920.png")
        check_waiting_caption(out / "level2-waiting-1080x1920.png")
        browser.tools.call("Page.removeScriptToEvaluateOnNewDocument", identifier=hold["identifier"])
        page.tools.evaluate("creaseReleasePictures()")
        wait_level_playing(page, 2)
        state = page.wait_frames(30)  # the level's entrance
        page.shot(out / "level2-1080x1920.png")
        check_sheet_drawn(state, out / "level2-1080x1920.png", 1)
        # IndexedDB refuses every copy from level 2's win on (a full quota):
        # the win is kept in memory and reported pending, not confirmed; once
        # IndexedDB takes copies again, the page's retry confirms it.
        page.tools.evaluate(BREAK_INDEXEDDB)
        check_fingertips(page, "level 2 1080x1920", figures)
        state = play_level(page, state, 2, out)
        check_fingertips(page, "completion 1080x1920", figures)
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
        check_fingertips(page, "main menu 844x390", figures)
        # The level on a landscape phone: its HUD's buttons are fingertips too.
        tap_button(page, "Play")
        wait_level_playing(page, 4)
        page.wait_frames(30)
        page.shot(out / "level4-844x390.png")
        check_fingertips(page, "level 4 844x390", figures)
        figures["problems"] = state.get("logProblems", [])
        # What three levels, a reload and a rotation took of memory and threads.
        figures["wasmMemoryMB"] = round(page.tools.evaluate("Module.wasmMemory.buffer.byteLength") / 2 ** 20)
        figures["workers"] = page.tools.evaluate(
            "Module.PThread.unusedWorkers.length + Module.PThread.runningWorkers.length")
        # The copies the test made fail on purpose are the only complaint.
        check_console_clean(browser.tools, allowed=("could not be written to IndexedDB",))
        # Every level's pictures are here and kept by the service worker.
        wait_page(page, "the service worker to keep every picture", "Module.creaseLateFiles.kept()", timeout=60)
        check_offline_start(browser, page, server, figures)
        browser.close()
        (out / "console.txt").write_text("\n".join(browser.tools.console))
        browser = None
        play_without_webgl(site, out, work, figures)
        check_cannot_run(site, out, work, figures)
        import firefox_test  # a second engine: Firefox ESR through WebDriver BiDi
        firefox_test.run(site, out, work, figures)
        figures["testSeconds"] = round(time.monotonic() - started, 1)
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
        if server.poll() is None:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    # Run as the module firefox_test.py imports, so that both share one Failure.
    sys.path.insert(0, str(HERE))
    sys.exit(__import__("browser_test").main())
