"""The browser build in a second engine: Debian's Firefox ESR, headless,
driven through its built-in WebDriver BiDi (a websocket, no driver program).
A fresh visit at 390 x 844 (device pixel ratio 3) must fill the screen,
start its sound at the player's first gesture, play level 1's tutorial with
the mouse, keep the win over a reload, and print no error or warning.

Called by browser_test.py after its Chromium runs (run()).
"""
import base64
import contextlib
import json
import os
import pathlib
import signal
import socket
import subprocess
import sys
import time

import websocket

import browser_test as bt

FIREFOX = os.environ.get("CREASE_FIREFOX", "/usr/bin/firefox-esr")
# A fresh profile would show first-run pages and ask before autoplay; the
# sound policy is the phones' (Web Audio starts only after a gesture).
PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "media.autoplay.default": 1,
    "media.autoplay.block-webaudio": True,
    "media.autoplay.blocking_policy": 0,
}


# After a gesture: whether any audio context of this browser can run.
CAN_PLAY = """new Promise(function (answer) {
  var probe = new AudioContext();
  setTimeout(function () { answer(probe.state === 'running'); }, 2000);
  probe.resume().catch(function () { /* stays suspended */ });
})"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Bidi:
    """One WebDriver BiDi session: commands, and the log entries it reports."""

    def __init__(self, url):
        # Firefox refuses a connection that names an Origin.
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.problems = []

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == my_id:
                if message.get("type") == "error":
                    raise bt.Failure(f"{method}: {message.get('error')}: {message.get('message')}")
                return message.get("result", {})
            if message.get("method") == "log.entryAdded":
                entry = message["params"]
                line = entry.get("text") or ""
                self.console.append(line)
                if entry.get("level") in ("error", "warn") or \
                        line.startswith(("crease: warning:", "crease: error:")):
                    self.problems.append(f"{entry.get('level')}: {line}")


class FirefoxPage:
    """What the shared steps of browser_test.py ask of a page, over BiDi."""

    def __init__(self, bidi, context):
        self.bidi = bidi
        self.context = context
        self.tools = self  # evaluate() lives here, as on the Chromium page's tools
        self.pressed = False

    def evaluate(self, expression):
        result = self.bidi.call("script.evaluate", expression=expression, awaitPromise=True,
                                target={"context": self.context}, resultOwnership="none")
        if result.get("type") == "exception":
            raise bt.Failure(f"{expression}: {result.get('exceptionDetails', {}).get('text')}")
        return from_remote(result["result"])

    state = bt.Page.state
    now = bt.Page.now
    wait_for = bt.Page.wait_for
    frames = bt.Page.frames
    wait_frames = bt.Page.wait_frames

    def shot(self, path):
        data = self.bidi.call("browsingContext.captureScreenshot", context=self.context)["data"]
        pathlib.Path(path).write_bytes(base64.b64decode(data))

    def touch(self, kind, point=None):
        """The mouse, pressed, moved and let go as a finger would be."""
        steps = []
        if point is not None:
            steps.append({"type": "pointerMove", "x": round(point[0]), "y": round(point[1])})
        if kind == "touchStart":
            steps.append({"type": "pointerDown", "button": 0})
        elif kind == "touchEnd":
            steps.append({"type": "pointerUp", "button": 0})
        self.bidi.call("input.performActions", context=self.context, actions=[
            {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": steps}])


def from_remote(value):
    """A BiDi remote value as plain Python."""
    kind = value.get("type")
    if kind in ("string", "number", "boolean"):
        return value["value"]
    if kind in ("undefined", "null"):
        return None
    if kind == "array":
        return [from_remote(v) for v in value.get("value", [])]
    if kind == "object":
        return {k: from_remote(v) for k, v in value.get("value", [])}
    return value.get("value")


@contextlib.contextmanager
def firefox_page(site, work, profile=(390, 844, 3), name="firefox"):
    """A fresh Firefox on the served site, its viewport `profile` (CSS width,
    height, device pixel ratio): yields (page, url)."""
    server = subprocess.Popen([sys.executable, str(bt.HERE / "serve.py"), str(site), "0"],
                              stdout=subprocess.PIPE, text=True)
    folder = work / f"{name}-profile"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "user.js").write_text("".join(f'user_pref("{k}", {json.dumps(v)});\n' for k, v in PREFS.items()))
    port = free_port()
    firefox = subprocess.Popen([FIREFOX, "--headless", "--no-remote", "--profile", str(folder),
                                "--remote-debugging-port", str(port)],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                               start_new_session=True)
    bidi = None
    try:
        url = server.stdout.readline().strip()
        deadline = time.monotonic() + 60
        while True:
            line = firefox.stderr.readline()
            if "WebDriver BiDi listening on" in line:
                break
            bt.check(line or firefox.poll() is None, "firefox ended before it listened")
            bt.check(time.monotonic() < deadline, "firefox did not start its WebDriver BiDi server")
        subprocess.Popen(["cat"], stdin=firefox.stderr, stdout=subprocess.DEVNULL)
        bidi = Bidi(f"ws://127.0.0.1:{port}/session")
        bidi.call("session.new", capabilities={})
        bidi.call("session.subscribe", events=["log.entryAdded"])
        context = bidi.call("browsingContext.getTree")["contexts"][0]["context"]
        bidi.call("browsingContext.setViewport", context=context,
                  viewport={"width": profile[0], "height": profile[1]}, devicePixelRatio=profile[2])
        yield FirefoxPage(bidi, context), url
    finally:
        if bidi:
            try:
                bidi.call("session.end")
            except Exception:  # the browser is stopped below either way
                pass
        try:
            os.killpg(firefox.pid, signal.SIGTERM)
            firefox.wait(timeout=20)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            os.killpg(firefox.pid, signal.SIGKILL)
        server.terminate()
        server.wait()


def run(site, out, work, figures):
    with firefox_page(site, work) as (page, url):
        bidi, context = page.bidi, page.context
        try:
            play(page, url, out, figures)
        finally:
            (out / "console-firefox.txt").write_text("\n".join(bidi.console))


def play(page, url, out, figures):
    bidi, context = page.bidi, page.context
    started = time.monotonic()
    bidi.call("browsingContext.navigate", context=context, url=url, wait="complete")
    page.wait_for("level 1 taking input in Firefox", lambda s: s["scene"] == "GamePlayOldUI"
                  and (s["sections"].get("game") or {}).get("playing"))
    firefox_figures = {"levelTakesInputS": round(time.monotonic() - started, 1)}
    figures["firefox"] = firefox_figures

    def before_cut():
        firefox_figures["audioBeforeFirstGesture"] = bt.audio_state(page)

    def after_cut():
        # Firefox plays only through a sound server or card: without one
        # (a bare test machine) no context ever runs, the game's or any.
        if not page.evaluate(CAN_PLAY):
            firefox_figures["audioAfterFirstGesture"] = "no sound output on this machine"
            return
        bt.wait_page(page, "Firefox's sound after the first gesture",
                     "Module.creaseAudioState() === 'running'")
        firefox_figures["audioAfterFirstGesture"] = bt.audio_state(page)

    shots = out / "firefox"
    shots.mkdir(exist_ok=True)
    bt.play_tutorial(page, shots, after_cut=after_cut, before_cut=before_cut)
    bt.check(firefox_figures["audioBeforeFirstGesture"] in ("suspended", "none"),
             f"Firefox's sound started before any gesture: {firefox_figures['audioBeforeFirstGesture']}")
    bt.wait_store_confirmed(page)
    bidi.call("browsingContext.reload", context=context, wait="complete")
    state = page.wait_for("Firefox's main menu after the reload", lambda s: s["scene"] == "GamePlayOldUI"
                          and "MainMenuUI" in ((s["sections"].get("menus") or {}).get("open") or []))
    bt.check(state["prefs"].get("IsUnlockedMap2") == 1, "Firefox keeps the progress over a reload")
    page.wait_frames(30)
    page.shot(shots / "reloaded-390x844.png")
    bt.check_fills_the_screen(shots / "reloaded-390x844.png", 390 * 3, 844 * 3)
    firefox_figures["screen"] = state["screen"]
    # Headless Firefox has no WebGL here: the game says it draws in software.
    bt.check_console_clean(bidi, allowed=("no accelerated renderer",))
