#!/usr/bin/env python3
"""Screenshots and fingertip measures of the browser build on the phones and
tablet players use, in Chromium and in Firefox ESR: for each screen profile
a fresh visit plays level 1's tutorial by touch (Chromium) or mouse
(Firefox), saving the level, the cut and the completion screen, and measures
every button of the screen on top (the state dump's focus section lists
them with their rectangles) in CSS pixels against a 44 x 44 fingertip.
Not part of CI (it takes a few minutes); for looking, and for the notes.

    profiles.py SITE_DIR OUT_DIR

Writes OUT_DIR/<browser>/*.png and OUT_DIR/targets.json; prints the buttons
smaller than a fingertip.
"""
import json
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import browser_test as bt  # noqa: E402
import firefox_test as ft  # noqa: E402

PROFILES = [(390, 844, 3), (360, 800, 3), (820, 1180, 2), (844, 390, 3)]
FINGERTIP = 44  # CSS pixels


def buttons_in_css(page, state):
    """The dump's buttons of the screen on top, in CSS pixels."""
    focus = state["sections"].get("focus") or {}
    ratio = bt.pixel_ratio(page, state)
    out = []
    for b in focus.get("buttons") or []:
        x, y, w, h = (v / ratio for v in b["rect"])
        out.append({"screen": focus.get("screen"), "name": b["name"], "x": round(x, 1), "y": round(y, 1),
                    "width": round(w, 1), "height": round(h, 1),
                    "fingertip": w >= FINGERTIP and h >= FINGERTIP})
    return out


def play(page, url_opener, out, profile, measured):
    """One fresh visit on `profile`: the tutorial, its screens' buttons."""
    url_opener()
    seen = []

    def before_cut():
        seen.extend(buttons_in_css(page, page.state()))

    bt.play_tutorial(page, out, before_cut=before_cut, profile=profile)
    state = page.wait_frames(10)
    seen.extend(buttons_in_css(page, state))
    measured[f"{profile[0]}x{profile[1]}@{profile[2]}"] = seen


def main():
    site, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    work = pathlib.Path(tempfile.mkdtemp(prefix="crease-profiles-"))
    targets = {"chromium": {}, "firefox": {}}
    for i, profile in enumerate(PROFILES):
        server = subprocess.Popen([sys.executable, str(HERE / "serve.py"), str(site), "0"],
                                  stdout=subprocess.PIPE, text=True)
        browser = None
        try:
            url = server.stdout.readline().strip()
            browser = bt.Browser(work / f"chromium-{i}")
            page = bt.Page(browser.tools)
            page.size(*profile, True)
            folder = out / "chromium"
            folder.mkdir(parents=True, exist_ok=True)
            play(page, lambda: browser.tools.call("Page.navigate", url=url), folder, profile, targets["chromium"])
        finally:
            if browser:
                browser.close()
            server.terminate()
        with ft.firefox_page(site, work, profile, name=f"firefox-{i}") as (page, url):
            folder = out / "firefox"
            folder.mkdir(parents=True, exist_ok=True)
            play(page, lambda: page.bidi.call("browsingContext.navigate", context=page.context, url=url,
                                               wait="complete"), folder, profile, targets["firefox"])
    (out / "targets.json").write_text(json.dumps(targets, indent=2))
    for browser, profiles in targets.items():
        for profile, buttons in profiles.items():
            for b in buttons:
                if not b["fingertip"]:
                    print(f"{browser} {profile}: {b['screen']} {b['name']} is {b['width']} x {b['height']} CSS px")
    return 0


if __name__ == "__main__":
    sys.exit(main())
