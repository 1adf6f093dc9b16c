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
 paths below are those of the game's data folder (share/games/crease when
 installed, build/ in a build). The level pictures are PNG layers that the
 build draws with librsvg from public-domain clip art of the Open Clip Art
 Library, as packaged by Debian (openclipart-svg), into assets/pictures/, one
 file per sheet width (<name>.<width>.png); the icon's PNGs are drawn from
 the game's own SVG. The fonts are not shipped: the game draws with the
 system's Noto Sans, Noto Sans Devanagari and Noto Sans CJK (fonts-noto-core,
 fonts-noto-cjk, 2012-2022 Google Inc. and the Noto Project Authors) and
 Font Awesome 4 (fonts-font-awesome, 2012-2016 Dave Gandy), all under the SIL
 Open Font License 1.1, looked up through fontconfig at run time; their
 licences are in /usr/share/doc/fonts-noto-core/copyright,
 /usr/share/doc/fonts-noto-cjk/copyright and
 /usr/share/doc/fonts-font-awesome/copyright.
 This file is written by tools/write-copyright.py from assets/levels.json.

Files: *
Copyright: 2026 The Crease developers
License: MIT
"""

FOOTER = """\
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
        stem = svg[:-len(".svg")] if svg.endswith(".svg") else svg
        line = f"Files: assets/pictures/{stem}.*.png\nCopyright: {year + ' ' if year.isdigit() else ''}{who}\n"
        line += "License: public-domain\n"
        comment = f"Drawn from openclipart-svg's {source}"
        if title:
            comment = f'"{title}", drawn from openclipart-svg\'s {source}'
        line += f"Comment: {comment}\n"
        stanzas.append(line)
    return HEADER + "\n" + "\n".join(stanzas) + "\n" + FOOTER


def paragraphs(text):
    """The file's paragraphs, each a dict of field -> value (continuation
    lines joined with newlines)."""
    out = []
    for block in text.strip("\n").split("\n\n"):
        fields, name = {}, None
        for line in block.split("\n"):
            if line.startswith((" ", "\t")) and name:
                fields[name] += "\n" + line.strip()
            else:
                name, sep, value = line.partition(":")
                if not sep or not name or " " in name:
                    raise ValueError(f"not a field: {line!r}")
                if name in fields:
                    raise ValueError(f"{name} given twice in one paragraph")
                fields[name] = value.strip()
        out.append(fields)
    return out


def dep5_problems(text):
    """What makes the text not a machine-readable (DEP-5) copyright file."""
    try:
        paras = paragraphs(text)
    except ValueError as e:
        return [str(e)]
    problems = []
    if not paras[0].get("Format", "").startswith("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0"):
        problems.append("the first paragraph has no Format of copyright-format 1.0")
    files = [p for p in paras[1:] if "Files" in p]
    licences = {p["License"].split("\n")[0] for p in paras[1:] if "Files" not in p and "License" in p}
    used = set()
    if not files or files[0]["Files"] != "*":
        problems.append("the first Files paragraph is not Files: *")
    for p in files:
        for field in ("Copyright", "License"):
            if not p.get(field):
                problems.append(f"Files: {p['Files']}: no {field}")
        for pattern in p["Files"].split():
            if any(c in pattern for c in ",()"):
                problems.append(f"Files: {p['Files']}: patterns are separated by spaces, not written as a list")
        short = p.get("License", "").split("\n")[0]
        used.add(short)
        if short and "\n" not in p.get("License", "") and short not in licences:
            problems.append(f"Files: {p['Files']}: License {short} has no text")
    for name in licences - used:
        problems.append(f"License: {name}: no Files paragraph uses it")
    for p in paras[1:]:
        if "Files" not in p and "License" not in p:
            problems.append(f"a paragraph with neither Files nor License: {sorted(p)}")
    return problems


def coverage_problems(text, assets):
    """Every staged picture is named by a Files pattern, and every pattern
    of a picture names at least one file."""
    import fnmatch
    root = assets.parent
    shipped = sorted(str(p.relative_to(root)) for p in (assets / "pictures").rglob("*.png"))
    patterns = [pat for p in paragraphs(text)[1:] if "Files" in p and p["Files"] != "*"
                for pat in p["Files"].split()]
    problems = [f"{pat}: matches no file in {assets}" for pat in patterns
                if not any(fnmatch.fnmatchcase(f, pat) for f in shipped)]
    problems += [f"{f}: no Files paragraph names it" for f in shipped
                 if not any(fnmatch.fnmatchcase(f, pat) for pat in patterns)]
    if not shipped:
        problems.append(f"{assets}/pictures: no picture to check")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--clipart", default="/usr/share/openclipart/svg", type=pathlib.Path)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--assets", type=pathlib.Path,
                        help="with --check: the staged assets, whose pictures the file must name")
    args = parser.parse_args()
    text = render(args.clipart)
    target = ROOT / "data" / "copyright"
    if args.check:
        if not target.exists() or target.read_text() != text:
            print("data/copyright is out of date: run tools/write-copyright.py", file=sys.stderr)
            return 1
        problems = dep5_problems(text)
        if args.assets:
            problems += coverage_problems(text, args.assets)
        for p in problems:
            print(f"data/copyright: {p}", file=sys.stderr)
        return 1 if problems else 0
    target.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
