#!/usr/bin/env python3
"""A phone's first visit to the browser build, paced like its link: the site
is served from 127.0.0.1 by tests/web/serve.py at a given rate and round trip
(gzip as a real host), a fresh headless Chromium at 390 x 844 (device pixel
ratio 3, touch) opens it, and the times are read from the page's clock:
first frame, level 1 taking input; then the bytes that came over the wire
(with --all-pictures also once every level's pictures have come).
With --memory, the page's renderer process after the level has started:
resident memory and threads, beside a reference page that draws one
WebGL quad, on the same profile.

    bench/web_start.py SITE_DIR [--runs 3] [--rate 9e6 --rtt 0.17] [--memory] [--all-pictures]

Prints one JSON line per run and the medians.
"""
import argparse
import json
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests" / "web"))
import browser_test as bt  # noqa: E402

REFERENCE = """<!doctype html><html><body style="margin:0"><canvas id="c"
style="width:100vw;height:100vh;display:block"></canvas><script>
var c = document.getElementById('c');
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
var gl = c.getContext('webgl');
function frame() {
  gl.clearColor(0.96, 0.94, 0.88, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  gl.enable(gl.SCISSOR_TEST); gl.scissor(c.width / 4, c.height / 4, c.width / 2, c.height / 2);
  gl.clearColor(0.9, 0.46, 0.38, 1); gl.clear(gl.COLOR_BUFFER_BIT); gl.disable(gl.SCISSOR_TEST);
  requestAnimationFrame(frame);
}
frame(); window.referenceReady = true;
</script></body></html>"""


def renderer_of(browser):
    """The page's renderer process (the largest of the browser's): resident
    memory and threads."""
    best = None
    # Chromium's renderers are forked by its zygote, outside the browser's
    # process tree: they are known by the profile folder they name.
    for pid in subprocess.run(["pgrep", "-f", "--", f"--user-data-dir={browser.profile}"],
                              capture_output=True, text=True).stdout.split():
        try:
            cmd = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes()  # rewritten: one string
            status = pathlib.Path(f"/proc/{pid}/status").read_text()
        except OSError:
            continue
        if b"--type=renderer" not in cmd:
            continue
        fields = dict(line.split(":", 1) for line in status.splitlines() if ":" in line)
        rss, threads = int(fields["VmRSS"].split()[0]), int(fields["Threads"])
        if best is None or rss > best[0]:
            best = (rss, threads)
    return {"rssMB": round(best[0] / 1024, 1), "threads": best[1]} if best else None


def one_run(site, args, work, index):
    command = [sys.executable, str(HERE.parent / "tests" / "web" / "serve.py"), str(site), "0"]
    if args.rate:
        command += ["--rate", str(args.rate), "--rtt", str(args.rtt)]
    server = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        url = server.stdout.readline().strip()
        browser = bt.Browser(work / f"profile-{index}")
        page = bt.Page(browser.tools)
        page.size(390, 844, 3, True)
        wire = {}
        original = browser.tools.on_event

        def on_event(message):
            if message.get("method") == "Network.loadingFinished":
                wire[message["params"]["requestId"]] = message["params"]["encodedDataLength"]
            original(message)

        browser.tools.on_event = on_event
        browser.tools.call("Page.navigate", url=url)
        page.wait_for("the first frame", lambda s: s["frame"] >= 1, timeout=300)
        first = page.now()
        page.wait_for("level 1 taking input", lambda s: s["scene"] == "GamePlayOldUI"
                      and (s["sections"].get("game") or {}).get("playing"), timeout=300)
        result = {"firstFrameS": round(first / 1000, 2), "levelTakesInputS": round(page.now() / 1000, 2),
                  "wireMB": round(sum(wire.values()) / 1e6, 2)}
        if args.all_pictures:  # the other levels' pictures, fetched after the start
            bt.wait_page(page, "every level's pictures", "Module.creaseLateFiles.waiting() === 0",
                         timeout=600)
            result["allPicturesS"] = round(page.now() / 1000, 2)
            time.sleep(1)
            result["siteWireMB"] = round(sum(wire.values()) / 1e6, 2)
        if args.memory:
            time.sleep(10)
            result["game"] = renderer_of(browser)
            result["wasmMemoryMB"] = round(page.tools.evaluate("Module.wasmMemory.buffer.byteLength") / 1e6)
            result["workers"] = page.tools.evaluate(
                "Module.PThread.unusedWorkers.length + Module.PThread.runningWorkers.length")
            (work / "reference.html").write_text(REFERENCE)
            browser.close()
            browser = bt.Browser(work / f"profile-ref-{index}")
            page = bt.Page(browser.tools)
            page.size(390, 844, 3, True)
            reference = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1",
                                          "--directory", str(work), "0"], stdout=subprocess.PIPE,
                                         stderr=subprocess.DEVNULL, text=True)
            try:
                port = int(reference.stdout.readline().split("port ")[1].split()[0])
                browser.tools.call("Page.navigate", url=f"http://127.0.0.1:{port}/reference.html")
                time.sleep(10)
                result["reference"] = renderer_of(browser)
            finally:
                reference.terminate()
            result["rssRatio"] = round(result["game"]["rssMB"] / result["reference"]["rssMB"], 2)
        return result
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--rate", type=float, default=0, help="bits per second (0: unpaced)")
    parser.add_argument("--rtt", type=float, default=0, help="round trip, seconds")
    parser.add_argument("--memory", action="store_true")
    parser.add_argument("--all-pictures", action="store_true",
                        help="also wait for every level's pictures: their time and the whole download")
    args = parser.parse_args()
    work = pathlib.Path(tempfile.mkdtemp(prefix="crease-web-start-"))
    runs = []
    for i in range(args.runs):
        runs.append(one_run(pathlib.Path(args.site), args, work, i))
        print(json.dumps(runs[-1]), flush=True)
    for key in ("firstFrameS", "levelTakesInputS", "wireMB", "allPicturesS", "siteWireMB", "rssRatio"):
        values = [r[key] for r in runs if key in r]
        if values:
            print(f"median {key}: {statistics.median(values)}")


if __name__ == "__main__":
    main()
