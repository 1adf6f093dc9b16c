#!/usr/bin/env python3
"""The library-graph check on small source trees: one that keeps the rules,
and one for each way of breaking them.

  check_library_graph_test.py SOURCE_DIR
"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOL = None  # set from the command line


def write_tree(root, files):
    for rel, text in files.items():
        path = pathlib.Path(root, rel)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


# The paper core below the engine: the engine links it and includes its header.
CLEAN = {
    "src/paper/CMakeLists.txt": "crease_library(crease_paper SOURCES sheet.cpp)\n",
    "src/paper/sheet.h": "#pragma once\n",
    "src/paper/sheet.cpp": '#include "paper/sheet.h"\n',
    "src/engine/CMakeLists.txt": "crease_library(crease_engine SOURCES world.cpp DEPS crease_paper)\n",
    "src/engine/world.h": "#pragma once\n",
    "src/engine/world.cpp": '#include "engine/world.h"\n#include "paper/sheet.h"\n',
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        done = subprocess.run([sys.executable, TOOL, root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class CheckLibraryGraph(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        code, out = run(CLEAN)
        self.assertEqual(code, 0, out)

    def test_each_way_of_breaking_the_rules_fails(self):
        cases = {
            "a header of a library above, included without a link": (
                {"src/paper/sheet.cpp": '#include "engine/world.h"\n'},
                "src/paper/sheet.cpp includes engine/world.h of crease_engine"),
            "a cycle": (
                {"src/paper/CMakeLists.txt":
                 "crease_library(crease_paper SOURCES sheet.cpp DEPS crease_engine)\n"},
                "a link cycle: crease_engine -> crease_paper"),
            "a link set from another folder": (
                {"src/engine/CMakeLists.txt":
                 "crease_library(crease_engine SOURCES world.cpp DEPS crease_paper)\n"
                 "target_link_libraries(crease_paper PUBLIC crease_geometry)\n"},
                "links crease_paper (defined in"),
            "a link to a higher layer": (
                {"src/paper/CMakeLists.txt":
                 "crease_library(crease_paper SOURCES sheet.cpp DEPS crease_ui)\n",
                 "src/ui/CMakeLists.txt": "crease_library(crease_ui SOURCES button.cpp)\n"},
                "crease_paper links crease_ui, a library of a higher layer"),
        }
        for label, (changes, expected) in cases.items():
            with self.subTest(label):
                code, out = run({**CLEAN, **changes})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_tree_with_nothing_to_read_fails(self):
        for label, files in {"no src/ folder": {"README": "x\n"},
                             "no library in src/": {"src/CMakeLists.txt": "add_subdirectory(a)\n"}}.items():
            with self.subTest(label):
                code, out = run(files)
                self.assertEqual(code, 1, out)
        done = subprocess.run([sys.executable, TOOL, "/nonexistent/path"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertIn("no src/ folder", done.stdout)

    def test_a_file_a_library_takes_from_another_folder_counts_as_that_librarys(self):
        # The browser's own version of an engine file, listed by the engine.
        code, out = run({
            **CLEAN,
            "src/engine/CMakeLists.txt":
                "crease_library(crease_engine SOURCES world.cpp\n"
                "  ${PROJECT_SOURCE_DIR}/src/web/world_web.cpp DEPS crease_paper)\n",
            "src/web/CMakeLists.txt": "crease_library(crease_platform_web SOURCES page.cpp)\n",
            "src/web/world_web.cpp": '#include "engine/world.h"\n',
        })
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    TOOL = str(pathlib.Path(sys.argv.pop(1), "tools", "check-library-graph.py"))
    unittest.main()
