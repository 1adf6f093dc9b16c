#!/usr/bin/env python3
"""Writes assets/levels.json from assets/levels/motifs.json.

Each level gets an answer line and a fold distance that make it harder
through each chapter: straight cuts first, then tilted, steep and corner
cuts, thinner strips, and the hardest at every tenth (special) level. The
sheet centre always lies strictly inside the strip between the answer lines.
Deterministic: rerun after editing the motifs or the rules below.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
W, H = 9.0, 12.0


def crossings(p, angle):
    """Border crossings of the line through p at angle (degrees)."""
    d = (math.cos(math.radians(angle)), math.sin(math.radians(angle)))
    out = []
    for axis, value in ((0, W), (0, -W), (1, H), (1, -H)):
        if abs(d[axis]) < 1e-9:
            continue
        t = (value - p[axis]) / d[axis]
        q = (p[0] + t * d[0], p[1] + t * d[1])
        if abs(q[0]) <= W + 1e-6 and abs(q[1]) <= H + 1e-6:
            out.append(q)
    return out


def edges_of(p, angle):
    names = set()
    for q in crossings(p, angle):
        if abs(q[0] - W) < 1e-6: names.add("right")
        if abs(q[0] + W) < 1e-6: names.add("left")
        if abs(q[1] - H) < 1e-6: names.add("top")
        if abs(q[1] + H) < 1e-6: names.add("bottom")
    return names


# Per chapter: angles for its nine ordinary levels, fold distances, where the
# centre sits in the strip (0..1), and the decoy.
CHAPTERS = [
    dict(angles=[0, 90, 0, 90, 0, 90, 0, 90, 0], D=(5.0, 4.0), f=(0.5, 0.35), decoy="repeat"),
    dict(angles=[8, 82, -10, 100, 12, -78, -14, 76, 15], D=(4.5, 3.5), f=(0.45, 0.3), decoy="stretch"),
    dict(angles=[20, -25, 30, -35, 40, -15, 25, -30, 35], D=(4.0, 3.0), f=(0.6, 0.25), decoy="stretch"),
    dict(angles=[50, -55, 60, -65, 70, -45, 75, -60, 55], D=(3.6, 2.6), f=(0.35, 0.7), decoy="mirror"),
    dict(angles=[45, -45, 40, -50, 135, -135, 48, -42, 46], D=(4.4, 3.6), f=(0.8, 0.8), decoy="mirror"),
    dict(angles=[33, -67, 18, -28, 58, -38, 72, -22, 63], D=(3.0, 2.0), f=(0.2, 0.8), decoy="mirror"),
]
SPECIAL = [dict(angle=27, D=2.2, f=0.5), dict(angle=-52, D=2.0, f=0.3), dict(angle=64, D=1.9, f=0.7),
           dict(angle=-38, D=1.8, f=0.25), dict(angle=47, D=1.7, f=0.8), dict(angle=-73, D=1.6, f=0.4)]


def lerp(a, b, t):
    return a + (b - a) * t


def answer(angle, D, f, flip):
    """point1 such that the centre lies at f * D inside the strip."""
    a = math.radians(angle)
    u = (-math.sin(a), math.cos(a))
    if flip:
        u = (-u[0], -u[1])
    s = f * D
    p1 = (-u[0] * s, -u[1] * s)  # centre - u * s
    return [round(p1[0], 3), round(p1[1], 3)]


def main():
    motifs = json.load(open(os.path.join(ROOT, "assets/levels/motifs.json")))["motifs"]
    levels = []
    for m in motifs:
        n = m["level"]
        g, i = (n - 1) // 10, (n - 1) % 10
        flip = (n * 7) % 3 == 0
        if n == 1:
            # The tutorial: horizontal lines, the small part beyond answer line 2 (the top).
            angle, D, p1, decoy = 0, 4.0, [0.0, -2.0], "repeat"
        elif i == 9:
            sp = SPECIAL[g]
            angle, D, decoy = sp["angle"], sp["D"], "mirror"
            p1 = answer(angle, D, sp["f"], flip)
        else:
            ch = CHAPTERS[g]
            t = i / 8.0
            angle = ch["angles"][i]
            D = round(lerp(*ch["D"], t), 2)
            p1 = answer(angle, D, lerp(*ch["f"], t), flip)
            decoy = ch["decoy"]
        bg = m["background"]
        top = [round(min(1.0, c * 1.03 + 0.02), 3) for c in bg]
        bottom = [round(c * 0.94, 3) for c in bg]
        levels.append({
            "level": n, "svg": m["svg"], "keyword": m["keyword"],
            "background": {"top": top, "bottom": bottom},
            "point1": p1, "angle": angle, "distance": D, "decoy": decoy,
            "isBrightMap": bool(m["isBright"]),
        })
    pack = {"sheet": {"widthRatio": W, "heightRatio": H}, "levels": levels}
    with open(os.path.join(ROOT, "assets/levels.json"), "w") as out:
        out.write('{\n  "sheet": {"widthRatio": 9, "heightRatio": 12},\n  "levels": [\n')
        out.write(",\n".join("    " + json.dumps(l, ensure_ascii=False) for l in levels))
        out.write("\n  ]\n}\n")
    for l in levels:
        print(l["level"], l["keyword"], l["angle"], l["distance"], l["point1"], sorted(edges_of(l["point1"], l["angle"])))


if __name__ == "__main__":
    main()
