#!/usr/bin/env python3
"""The site's icons from the game's icon (an SVG): icon-192 and icon-512 as
drawn, favicon.png at 64 px, and icon-maskable-512.png for launchers that cut
icons to a circle or a rounded square: the drawing on the game's paper colour,
shrunk until all of it lies inside the middle circle (80 % of the width) that
every launcher's mask keeps.

    make_icons.py ICON.svg SITE_DIR
"""
import io
import subprocess
import sys

from PIL import Image

PAPER = (246, 239, 224, 255)
SAFE_RADIUS = 0.4  # of the width


def draw(svg, size):
    png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), svg],
                         capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def outside_safe_circle(image, size, threshold=8):
    """How many visible pixels of `image` lie outside the safe circle."""
    r = SAFE_RADIUS * size
    c = size / 2
    alpha = image.getchannel("A").load()
    return sum(1 for y in range(size) for x in range(size)
               if alpha[x, y] > threshold and (x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2 > r * r)


def maskable(svg, size):
    for inner in range(size, 0, -8):
        drawing = draw(svg, inner)
        box = drawing.getchannel("A").point(lambda a: 255 if a > 8 else 0).getbbox()
        layer = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        # The drawing's visible part centred on the square.
        dx = (size - (box[0] + box[2])) // 2
        dy = (size - (box[1] + box[3])) // 2
        layer.alpha_composite(drawing, (dx, dy))
        if outside_safe_circle(layer, size) == 0:
            icon = Image.new("RGBA", (size, size), PAPER)
            icon.alpha_composite(layer)
            return icon
    raise SystemExit("the icon never fits its safe circle")


def main():
    svg, site = sys.argv[1], sys.argv[2]
    for size in (192, 512):
        draw(svg, size).save(f"{site}/icon-{size}.png", optimize=True)
    draw(svg, 64).save(f"{site}/favicon.png", optimize=True)
    maskable(svg, 512).convert("RGB").save(f"{site}/icon-maskable-512.png", optimize=True)


if __name__ == "__main__":
    main()
