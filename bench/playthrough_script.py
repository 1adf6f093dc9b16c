#!/usr/bin/env python3
"""Writes input scripts that win levels the way a player does (slice mode):
a stroke near answer line 1 (the game snaps it onto the line), then the
cut-off part dragged across by the fold distance in small steps, let go, and
the win celebration waited out.

  bench/playthrough_script.py LEVELS_JSON LEVEL [OUT]     one level's script
  bench/playthrough_script.py LEVELS_JSON FIRST-LAST [OUT] [--from-menu] [--unpaid]
      levels FIRST to LAST in one run: after each win the completion screen's
      next button (Enter), and on a special level's offer its play button
      (Enter). --from-menu: the run starts at the loading scene, and the main
      menu's play button (Enter) starts the stored level. --unpaid: the
      special level is not paid for, so its play button opens the rewarded
      video, which is watched to its end and closed (Enter).
"""
import json
import math
import sys

HOLD_AFTER_WIN = 60 * 3 + 10  # frames: the win shows the finished picture, then the completion


def normal_toward(angle, p1, towards):
    a = math.radians(angle)
    n = (-math.sin(a), math.cos(a))
    if (towards[0] - p1[0]) * n[0] + (towards[1] - p1[1]) * n[1] < 0:
        n = (-n[0], -n[1])
    return n


def script_for(level, frame=5, quit=True):
    p1 = level["point1"]
    D = level["distance"]
    angle = level["angle"]
    u = normal_toward(angle, p1, (0.0, 0.0))
    lines = []  # the level is on screen from the first frames

    def cmd(verb, x, y):
        nonlocal frame
        lines.append(f"{frame} {verb} w {x:.4f} {y:.4f}")
        frame += 1

    # A stroke 0.2 off the line, 3 degrees off its angle.
    a = math.radians(angle + 3)
    along = (math.cos(a), math.sin(a))
    start = (p1[0] + u[0] * 0.2, p1[1] + u[1] * 0.2)
    cmd("down", *start)
    for i in range(1, 7):
        cmd("move", start[0] + along[0] * 0.4 * i, start[1] + along[1] * 0.4 * i)
    cmd("up", start[0] + along[0] * 2.4, start[1] + along[1] * 2.4)
    frame += 1
    # Take the part beyond line 1 and carry it across by D.
    grip = (p1[0] - u[0] * 1.2, p1[1] - u[1] * 1.2)
    steps = math.ceil(D / 0.2)
    cmd("down", *grip)
    for i in range(1, steps + 1):
        t = D * i / steps
        cmd("move", grip[0] + u[0] * t, grip[1] + u[1] * t)
    end = (grip[0] + u[0] * D, grip[1] + u[1] * D)
    cmd("up", *end)
    frame += HOLD_AFTER_WIN
    if not quit:
        return lines, frame
    lines.append(f"{frame} quit")
    return "\n".join(lines) + "\n"


NEXT_LEVEL_SETTLE = 90  # frames from the next button to the next level taking input
MENU_READY = 530  # frames from the start to the main menu taking input (the loading scene first)
VIDEO_WATCHED = 420  # frames from the offer's play button to the video's reward (5.3 s)


def chain_for(levels, first, last, from_menu=False, unpaid=False):
    lines, frame = [], 5
    if from_menu:
        lines.append(f"{MENU_READY} key enter")  # the main menu's play button
        frame = MENU_READY + NEXT_LEVEL_SETTLE
    for n in range(first, last + 1):
        level = next(l for l in levels if l["level"] == n)
        more, frame = script_for(level, frame, quit=False)
        lines += more
        if n == last:
            break
        lines.append(f"{frame} key enter")  # the completion screen's next button
        frame += NEXT_LEVEL_SETTLE
        if (n + 1) % 10 == 0:
            lines.append(f"{frame} key enter")  # the special level's offer: play
            if unpaid:
                frame += VIDEO_WATCHED
                lines.append(f"{frame} key enter")  # the video's close button, reward earned
            frame += NEXT_LEVEL_SETTLE
    lines.append(f"{frame} quit")
    return "\n".join(lines) + "\n"


def main():
    flags = {a for a in sys.argv[1:] if a.startswith("--")}
    args = [a for a in sys.argv if not a.startswith("--")]
    if len(args) < 3 or flags - {"--from-menu", "--unpaid"}:
        sys.exit(__doc__)
    sys.argv = args
    pack = json.load(open(sys.argv[1]))
    if "-" in sys.argv[2]:
        first, last = (int(x) for x in sys.argv[2].split("-"))
        text = f"# levels {first} to {last} in one run\n" + chain_for(
            pack["levels"], first, last, "--from-menu" in flags, "--unpaid" in flags)
    else:
        n = int(sys.argv[2])
        level = next(l for l in pack["levels"] if l["level"] == n)
        text = f"# level {n}: cut along answer line 1, fold by {level['distance']}\n" + script_for(level)
    if len(sys.argv) > 3:
        open(sys.argv[3], "w").write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
