#!/usr/bin/env python3
"""The copyright writer's checks: the shipped file is DEP-5, and each way a
file can break the format or miss a picture is found.

  write_copyright_test.py SOURCE_DIR
"""
import importlib.util
import pathlib
import sys
import tempfile
import unittest

tool = None  # the module, loaded from the command line's tree

GOOD = """\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Crease

Files: *
Copyright: 2026 The Crease developers
License: MIT

Files: assets/pictures/food/apple.*.png
Copyright: Someone
License: public-domain

License: MIT
 Text.

License: public-domain
 Text.
"""


class Dep5(unittest.TestCase):
    def test_the_shipped_file_is_dep5(self):
        text = (SOURCE / "data" / "copyright").read_text()
        self.assertEqual(tool.dep5_problems(text), [])
        for p in tool.paragraphs(text)[1:]:
            if "Files" in p and p["Files"] != "*":
                self.assertTrue(p["Files"].startswith("assets/pictures/") and p["Files"].endswith(".*.png"), p)

    def test_a_good_file_passes_and_each_break_is_found(self):
        self.assertEqual(tool.dep5_problems(GOOD), [])
        cases = {
            "a list in Files": (GOOD.replace("Files: assets/pictures/food/apple.*.png",
                                             "Files: fonts (from the system, not shipped)"), "separated by spaces"),
            "no Format": (GOOD.replace("Format:", "Formats:"), "Format"),
            "a licence without text": (GOOD.replace("License: public-domain\n Text.\n", ""), "has no text"),
            "an unused licence": (GOOD + "\nLicense: OFL-1.1\n Text.\n", "no Files paragraph uses it"),
            "no Copyright": (GOOD.replace("Copyright: Someone\n", ""), "no Copyright"),
            "Files: * not first": (GOOD.replace("Files: *\n", "Files: src/*\n"), "Files: *"),
        }
        for label, (text, wanted) in cases.items():
            with self.subTest(label):
                problems = tool.dep5_problems(text)
                self.assertTrue(any(wanted in p for p in problems), problems)

    def test_every_staged_picture_is_named_and_every_pattern_matches(self):
        with tempfile.TemporaryDirectory() as d:
            assets = pathlib.Path(d, "assets")
            (assets / "pictures/food").mkdir(parents=True)
            for width in (450, 900):
                (assets / f"pictures/food/apple.{width}.png").write_bytes(b"")
            self.assertEqual(tool.coverage_problems(GOOD, assets), [])
            (assets / "pictures/food/pear.450.png").write_bytes(b"")
            self.assertEqual(tool.coverage_problems(GOOD, assets),
                             ["assets/pictures/food/pear.450.png: no Files paragraph names it"])
            for f in (assets / "pictures/food").iterdir():
                f.unlink()
            problems = tool.coverage_problems(GOOD, assets)
            self.assertTrue(any("matches no file" in p for p in problems), problems)
            self.assertTrue(any("no picture to check" in p for p in problems), problems)


if __name__ == "__main__":
    SOURCE = pathlib.Path(sys.argv.pop(1)).resolve()
    spec = importlib.util.spec_from_file_location("write_copyright", SOURCE / "tools" / "write-copyright.py")
    tool = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(tool)
    unittest.main()
