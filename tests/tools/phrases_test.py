#!/usr/bin/env python3
"""The translators' tool on the shipped po/ and on broken copies of it: the
round trip keeps every text, and each kind of broken file is refused with
one line naming the file and the message.

  phrases_test.py SOURCE_DIR
"""
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = None  # set from the command line
TOOL = None


def run(*args):
    return subprocess.run([sys.executable, str(TOOL), *map(str, args)], capture_output=True, text=True)


class Copy:
    """A copy of po/ in a temporary folder."""

    def __enter__(self):
        self.dir = tempfile.TemporaryDirectory()
        self.po = pathlib.Path(self.dir.name, "po")
        shutil.copytree(SOURCE / "po", self.po)
        return self

    def __exit__(self, *exc):
        self.dir.cleanup()

    def edit(self, name, old, new, count=1):
        path = self.po / name
        text = path.read_text(encoding="utf-8")
        if text.count(old) != count:
            raise AssertionError(f"{name}: {old!r} found {text.count(old)} times")
        path.write_text(text.replace(old, new), encoding="utf-8")

    def build(self):
        return run("build", self.po, pathlib.Path(self.dir.name, "phrases.json"))

    def table(self):
        return json.loads(pathlib.Path(self.dir.name, "phrases.json").read_text(encoding="utf-8"))


class RoundTrip(unittest.TestCase):
    def test_export_of_the_built_table_gives_the_same_files_and_texts(self):
        with Copy() as c:
            self.assertEqual(c.build().returncode, 0, c.build().stderr)
            first = c.table()
            table = pathlib.Path(c.dir.name, "first.json")
            shutil.copy(pathlib.Path(c.dir.name, "phrases.json"), table)
            r = run("export", table, c.po)
            self.assertEqual(r.returncode, 0, r.stderr)
            r = c.build()
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(c.table(), first)
            # Each exported file's messages are the shipped ones (headers aside).
            for f in sorted((SOURCE / "po").glob("*.po")):
                body = lambda p: p.read_text(encoding="utf-8").split("\n\n", 1)[1]
                self.assertEqual(body(c.po / f.name), body(f), f.name)

    def test_a_translation_changed_in_the_table_comes_back_in_its_po(self):
        with Copy() as c:
            self.assertEqual(c.build().returncode, 0)
            table = c.table()
            table["UI"][6]["Japanese"] = "{n}番目の章"
            table["KeyWord"][0]["German"] = "Roter Apfel"
            path = pathlib.Path(c.dir.name, "edited.json")
            path.write_text(json.dumps(table, ensure_ascii=False), encoding="utf-8")
            self.assertEqual(run("export", path, c.po).returncode, 0)
            self.assertIn('msgctxt "ui.06.chapter-title"\nmsgid "Chapter {n}"\nmsgstr "{n}番目の章"',
                          (c.po / "ja.po").read_text(encoding="utf-8"))
            self.assertEqual(c.build().returncode, 0)
            self.assertEqual(c.table(), table)

    def test_the_table_has_every_language_of_every_row(self):
        with Copy() as c:
            self.assertEqual(c.build().returncode, 0)
            t = c.table()
            self.assertGreaterEqual(len(t["UI"]), 23)
            self.assertEqual(len(t["KeyWord"]), 60)
            self.assertEqual(t["UI"][6]["Japanese"], "第{n}章")
            self.assertEqual(t["KeyWord"][48]["English"], "Hot-air balloon")
            self.assertEqual([r["Index"] for r in t["UI"]], list(range(len(t["UI"]))))

    def test_the_desktop_and_store_messages_go_to_msgfmt_without_their_contexts(self):
        with Copy() as c:
            out = pathlib.Path(c.dir.name, "data-po")
            r = run("data-po", c.po, out)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual((out / "LINGUAS").read_text().split(), ["de", "ja", "ko", "pt", "tr", "vi", "hi", "ms", "id"])
            ja = (out / "ja.po").read_text(encoding="utf-8")
            self.assertIn('msgid "Picture Puzzle"\nmsgstr "絵パズル"', ja)
            self.assertNotIn("msgctxt", ja)
            self.assertNotIn("Chapter {n}", ja)  # the game's own texts stay out

    def test_the_assets_readme_lists_every_interface_row(self):
        readme = (SOURCE / "assets" / "README.md").read_text(encoding="utf-8")
        with Copy() as c:
            self.assertEqual(c.build().returncode, 0)
            ui = c.table()["UI"]
        count = re.search(r"`UI` has (\d+) rows", readme)
        self.assertIsNotNone(count)
        hint = ("assets/README.md's table of interface rows must list every ui.NN message of "
                "po/crease.pot with its English text, and its row count (po/README.md, step 3)")
        self.assertEqual(int(count.group(1)), len(ui), hint)
        rows = dict(re.findall(r"^\| (\d+) \| [^|]* \| (.*) \|$", readme, re.M))
        self.assertEqual(sorted(map(int, rows)), list(range(len(ui))), hint)
        for row, english in rows.items():
            self.assertEqual(english, ui[int(row)]["English"], f"row {row}: {hint}")

    @unittest.skipUnless(shutil.which("msgfmt"), "gettext is not installed")
    def test_msgfmt_accepts_every_shipped_po_with_its_format_checks(self):
        for f in sorted((SOURCE / "po").glob("*.po")):
            r = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", str(f)], capture_output=True, text=True)
            self.assertEqual((r.returncode, r.stderr), (0, ""), f.name)


# A file, the text to find in it, what to put instead, and what the one line
# of refusal must contain.
CHAPTER = 'msgctxt "ui.06.chapter-title"\nmsgid "Chapter {n}"\nmsgstr "Kapitel {n}"'
PLURAL_TEMPLATE = ('#. A test message with plural forms.\n#, python-brace-format\n'
                   'msgctxt "metainfo.levels"\nmsgid "{n} level"\nmsgid_plural "{n} levels"\nmsgstr[0] ""\nmsgstr[1] ""\n')
REFUSED = [
    ("the placeholder is missing", "de.po", CHAPTER, CHAPTER.replace("Kapitel {n}", "Kapitel"),
     ["de.po:", "ui.06.chapter-title", "lacks {n}"]),
    ("a placeholder the English text has not", "de.po", CHAPTER, CHAPTER.replace("Kapitel {n}", "Kapitel {m}"),
     ["de.po:", "ui.06.chapter-title", "lacks {n}", "{m}"]),
    ("a stray brace", "de.po", CHAPTER, CHAPTER.replace("Kapitel {n}", "Kapitel {n} }"),
     ["de.po:", "ui.06.chapter-title", "brace"]),
    ("the translation is empty", "ja.po", 'msgstr "設定"', 'msgstr ""', ["ja.po:", "ui.01.settings-title", "not translated"]),
    ("marked fuzzy", "ko.po", 'msgctxt "ui.01.settings-title"', '#, fuzzy\nmsgctxt "ui.01.settings-title"',
     ["ko.po:", "ui.01.settings-title", "fuzzy"]),
    ("a message the template has not", "tr.po", 'msgctxt "ui.01.settings-title"',
     'msgctxt "ui.99.extra"\nmsgid "Extra"\nmsgstr "Ekstra"\n\nmsgctxt "ui.01.settings-title"',
     ["tr.po:", "ui.99.extra", "not in the template"]),
    ("the wrong plural rule", "hi.po", "nplurals=2; plural=(n != 1);", "nplurals=3; plural=(n%10==1 ? 0 : n != 0 ? 1 : 2);",
     ["hi.po:1:", "Plural-Forms"]),
    ("the wrong language", "vi.po", '"Language: vi\\n"', '"Language: vn\\n"', ["vi.po:1:", "Language must be vi"]),
    ("a bad escape", "ms.po", 'msgstr "Tetapan"', 'msgstr "Tetapan\\q"', ["ms.po:", "unknown escape"]),
]


class Refusals(unittest.TestCase):
    def refused(self, c, wanted):
        r = c.build()
        self.assertEqual(r.returncode, 1, r.stderr)
        lines = r.stderr.strip().splitlines()
        self.assertEqual(len(lines), 1, r.stderr)
        for part in wanted:
            self.assertIn(part, lines[0])
        self.assertFalse(pathlib.Path(c.dir.name, "phrases.json").exists())

    def test_each_broken_po_is_refused_with_one_line_naming_file_and_message(self):
        for name, file, old, new, wanted in REFUSED:
            with self.subTest(name), Copy() as c:
                c.edit(file, old, new)
                self.refused(c, wanted)

    def test_a_broken_plural_is_refused(self):
        # One form where German needs two; a second form where Japanese has one.
        for file, forms, count in [("de.po", 'msgstr[0] "{n} Level"\n', "has 1 forms"),
                                   ("ja.po", 'msgstr[0] "{n}レベル"\nmsgstr[1] "{n}レベル"\n', "has 2 forms")]:
            with self.subTest(file), Copy() as c:
                with open(c.po / "crease.pot", "a", encoding="utf-8") as f:
                    f.write("\n" + PLURAL_TEMPLATE)
                for _, code, rule in [(None, "de", 2), (None, "ja", 1), (None, "ko", 1), (None, "pt", 2),
                                      (None, "tr", 2), (None, "vi", 1), (None, "hi", 2), (None, "ms", 1), (None, "id", 1)]:
                    entry = PLURAL_TEMPLATE.replace('msgstr[0] ""\nmsgstr[1] ""\n', "".join(
                        f'msgstr[{i}] "{{n}} x"\n' for i in range(rule)))
                    if code == file[:2]:
                        entry = PLURAL_TEMPLATE.replace('msgstr[0] ""\nmsgstr[1] ""\n', forms)
                    with open(c.po / f"{code}.po", "a", encoding="utf-8") as f:
                        f.write("\n" + entry)
                self.refused(c, [f"{file}:", "metainfo.levels", "broken plural", count])

    def test_correct_plurals_pass(self):
        with Copy() as c:
            with open(c.po / "crease.pot", "a", encoding="utf-8") as f:
                f.write("\n" + PLURAL_TEMPLATE)
            for code, rule in [("de", 2), ("ja", 1), ("ko", 1), ("pt", 2), ("tr", 2), ("vi", 1), ("hi", 2),
                               ("ms", 1), ("id", 1)]:
                entry = PLURAL_TEMPLATE.replace('msgstr[0] ""\nmsgstr[1] ""\n', "".join(
                    f'msgstr[{i}] "{{n}} x"\n' for i in range(rule)))
                with open(c.po / f"{code}.po", "a", encoding="utf-8") as f:
                    f.write("\n" + entry)
            r = c.build()
            self.assertEqual(r.returncode, 0, r.stderr)

    def test_a_message_missing_from_a_po_is_refused(self):
        with Copy() as c:
            c.edit("id.po", '#. Title of the settings panel.\nmsgctxt "ui.01.settings-title"\nmsgid "Settings"\n'
                            'msgstr "Pengaturan"\n\n', "")
            self.refused(c, ["id.po:", "ui.01.settings-title", "missing"])

    def test_the_template_needs_a_context_a_comment_and_rows_without_gaps(self):
        cases = [
            ('msgctxt "ui.01.settings-title"\n', "", "needs a context"),
            ("#. Title of the settings panel.\n", "", "needs a translator comment"),
            ('msgctxt "ui.01.settings-title"', 'msgctxt "ui.99.settings-title"', "row 1 is missing"),
            ("#, python-brace-format\nmsgctxt \"ui.06.chapter-title\"", 'msgctxt "ui.06.chapter-title"',
             "python-brace-format"),
        ]
        for old, new, wanted in cases:
            with self.subTest(wanted), Copy() as c:
                c.edit("crease.pot", old, new)
                r = c.build()
                self.assertEqual(r.returncode, 1)
                lines = r.stderr.strip().splitlines()
                self.assertTrue(any(wanted in line and "crease.pot" in line for line in lines), r.stderr)


if __name__ == "__main__":
    SOURCE = pathlib.Path(sys.argv.pop(1)).resolve()
    TOOL = SOURCE / "tools" / "phrases.py"
    unittest.main()
