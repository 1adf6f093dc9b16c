#!/usr/bin/env python3
"""Writes data/copyright: the game's own licence and, for every clip-art
picture the level pack prints, its author and terms, read from the picture's
own metadata in Debian's openclipart-svg (the package ships the pictures
without the .txt notes the upstream library kept beside them).

    tools/write-copyright.py [--clipart /usr/share/openclipart/svg] [--check]

--check exits 1 when data/copyright is not what this would write."""
import argparse
import json
import pathlib
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
NS = {
    "rdf": "http://www.w3.org/1999/02/22-rdf-syntax-ns#",
    "dc": "http://purl.org/dc/elements/1.1/",
    "cc": "http://web.resource.org/cc/",
}
CC_NEW = "http://creativecommons.org/ns#"

HEADER = """\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Crease
Comment: The game's code and data are under the MIT licence (COPYING). The
 level pictures are public-domain clip art from the Open Clip Art Library, as
 packaged by Debian (openclipart-svg); the build copies them into the game's
 assets (assets/pictures/ in the data folder). The fonts are not shipped: the
 game draws with the system's Noto Sans, Noto Sans Devanagari and Noto Sans
 CJK (fonts-noto-core, fonts-noto-cjk) and Font Awesome 4
 (fonts-font-awesome), all under the SIL Open Font License 1.1.
 This file is written by tools/write-copyright.py from assets/levels.json.

Files: *
Copyright: 2026 The Crease developers
License: MIT
"""

FOOTER = """\
Files: fonts (from the system, not shipped)
Copyright: 2012-2022 Google Inc. and the Noto Project Authors (Noto fonts);
 2012-2016 Dave Gandy (Font Awesome 4)
License: OFL-1.1
Comment: Looked up through fontconfig at run time. The full licence texts are
 in /usr/share/doc/fonts-noto-core/copyright,
 /usr/share/doc/fonts-noto-cjk/copyright and
 /usr/share/doc/fonts-font-awesome/copyright.

License: MIT
 Permission is hereby granted, free of charge, to any person obtaining a copy
 of this software and associated documentation files (the "Software"), to deal
 in the Software without restriction, including without limitation the rights
 to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
 copies of the Software, and to permit persons to whom the Software is
 furnished to do so, subject to the following conditions:
 .
 The above copyright notice and this permission notice shall be included in
 all copies or substantial portions of the Software.
 .
 THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
 IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
 FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
 AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
 LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
 OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
 SOFTWARE.

License: public-domain
 The Open Clip Art Library's pictures are dedicated to the public domain
 (Creative Commons Public Domain Dedication); see
 /usr/share/doc/openclipart-svg/copyright.

License: OFL-1.1
 SIL Open Font License, Version 1.1; the full text is in each font
 package's copyright file named above.
"""


def agent_titles(element):
    out = []
    for agent in element.iter():
        if agent.tag.endswith("}Agent"):
            for title in agent:
                if title.tag == "{%s}title" % NS["dc"] and (title.text or "").strip():
                    out.append(" ".join(title.text.split()))
    return out


def picture_facts(path):
    """(authors, year, title) from the picture's RDF metadata."""
    tree = ET.parse(path)
    authors, year, title = [], "", ""
    for work in tree.iter():
        if not (work.tag.endswith("}Work")):
            continue
        for child in work:
            name = child.tag.split("}")[-1]
            if name == "creator":
                authors += agent_titles(child)
            elif name == "date" and (child.text or "").strip():
                year = child.text.strip()[:4]
            elif name == "title" and (child.text or "").strip():
                title = " ".join(child.text.split())
    seen = []
    for a in authors:
        if a not in seen:
            seen.append(a)
    return seen, year, title


def render(clipart):
    pack = json.loads((ROOT / "assets" / "levels.json").read_text())
    pictures = sorted({lvl["svg"] for lvl in pack["levels"] if lvl.get("svg")})
    stanzas = []
    for svg in pictures:
        source = clipart / svg
        authors, year, title = picture_facts(source)
        who = ", ".join(authors) if authors else "unknown author (no name in its metadata)"
        line = f"Files: pictures/{svg}\nCopyright: {year + ' ' if year.isdigit() else ''}{who}\n"
        line += "License: public-domain\n"
        comment = f"From openclipart-svg, {source}"
        if title:
            comment = f'"{title}", from openclipart-svg, {source}'
        line += f"Comment: {comment}\n"
        stanzas.append(line)
    return HEADER + "\n" + "\n".join(stanzas) + "\n" + FOOTER


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--clipart", default="/usr/share/openclipart/svg", type=pathlib.Path)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    text = render(args.clipart)
    target = ROOT / "data" / "copyright"
    if args.check:
        if not target.exists() or target.read_text() != text:
            print("data/copyright is out of date: run tools/write-copyright.py", file=sys.stderr)
            return 1
        return 0
    target.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
