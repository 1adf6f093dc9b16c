#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters its texts use, for the browser.

    subset_fonts.py ASSETS_DIR SOURCE_DIR FONT_DIR OUT_DIR

Every string in the asset folder's JSON files (the phrase table, the level
pack), every character beyond ASCII in the game's sources (the language menu
names each language in its own script) and printable ASCII are kept in every
face; the icon font is kept whole
(its glyphs are named by the code). The files keep their places under the font
folder, so the game finds them as it finds the system's.
"""
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

# The catalogue's files (engine/ui/font_catalogue.h); a collection lists its faces.
FONTS = {
    "truetype/noto/NotoSans-Regular.ttf": None,
    "truetype/noto/NotoSans-Bold.ttf": None,
    "truetype/noto/NotoSansDevanagari-Regular.ttf": None,
    "opentype/noto/NotoSansCJK-Regular.ttc": [0, 1],
}
WHOLE = ["truetype/font-awesome/fontawesome-webfont.ttf"]


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def characters(assets, sources):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(pathlib.Path(sources).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            chars |= {c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F}
    chars |= set("\u00a0\u2026\u2018\u2019\u201c\u201d\u2013\u2014\u00b7\u2022\u00d7%")
    for path in sorted(pathlib.Path(assets).rglob("*.json")):
        for text in strings(json.loads(path.read_text(encoding="utf-8"))):
            chars |= set(text)
    return "".join(sorted(chars))


def options():
    o = subset.Options()
    o.layout_features = ["*"]  # shaping (Devanagari conjuncts, marks) needs them all
    o.name_IDs = ["*"]
    o.notdef_outline = True
    o.hinting = False
    o.desubroutinize = True
    return o


def cut(font, text):
    s = subset.Subsetter(options())
    s.populate(text=text)
    s.subset(font)
    return font


def main():
    assets, sources, fonts, out = (pathlib.Path(a) for a in sys.argv[1:5])
    text = characters(assets, sources)
    for sub, faces in FONTS.items():
        dst = out / sub
        dst.parent.mkdir(parents=True, exist_ok=True)
        if faces is None:
            cut(TTFont(fonts / sub, lazy=False), text).save(dst)
        else:
            collection = TTCollection()
            collection.fonts = [cut(TTFont(fonts / sub, fontNumber=n, lazy=False), text) for n in faces]
            collection.save(dst)
    for sub in WHOLE:
        dst = out / sub
        dst.parent.mkdir(parents=True, exist_ok=True)
        dst.write_bytes((fonts / sub).read_bytes())
    print(f"fonts: {len(text)} characters kept")


if __name__ == "__main__":
    main()
