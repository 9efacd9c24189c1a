#!/usr/bin/env python3
"""What scripts/tidy.py checks on a commit under --changed: the whole tree on a day's first
commit, else the sources changed since the day began and those that include a changed
header, directly or through other headers; and the baseline's counts in all and per file.
Usage: tidy_test.py <tidy.py>
"""
import importlib.machinery
import pathlib
import sys
import tempfile
import types
import unittest

# The gate's script as a module: its functions are tested without running it.
TIDY_PATH = sys.argv[1] if len(sys.argv) > 1 else "scripts/tidy.py"
tidy = types.ModuleType("tidy")
tidy.__file__ = TIDY_PATH
importlib.machinery.SourceFileLoader("tidy", TIDY_PATH).exec_module(tidy)

TREE = {
    "src/platform/Image.h": "#pragma once\n",
    "src/platform/Image.cpp": '#include "platform/Image.h"\n',
    "src/app/Game.h": '#pragma once\n#include "platform/Image.h"\n',
    "src/app/Game.cpp": '#include "app/Game.h"\n',
    "src/play/hud/Bar.cpp": '#include "../../app/Game.h"\n',
    "src/play/Sound.cpp": "#include <string>\n#include \"play/Sound.h\"\n",
    "src/play/Sound.h": "#pragma once\n",
}


class Selection(unittest.TestCase):
    def test_a_day_s_first_commit_is_checked_whole(self):
        cases = [
            ([("c", "2026-12-18"), ("b", "2026-12-18"), ("a", "2026-12-17")], "a"),
            ([("d", "2026-12-18"), ("c", "2026-12-18"), ("b", "2026-12-17"), ("a", "2026-12-17")], "b"),
            ([("b", "2026-12-18"), ("a", "2026-12-18")], None),
            ([("b", "2026-12-18"), ("a", "2026-12-17")], None),
            ([("a", "2026-12-18")], None),
        ]
        for commits, since in cases:
            self.assertEqual(tidy.checked_since(commits), since, commits)

    def test_a_header_brings_every_source_that_reaches_it(self):
        cases = [
            ({"src/platform/Image.h"}, {"src/platform/Image.cpp", "src/app/Game.cpp", "src/play/hud/Bar.cpp"}),
            ({"src/app/Game.h"}, {"src/app/Game.cpp", "src/play/hud/Bar.cpp"}),
            ({"src/play/Sound.h"}, {"src/play/Sound.cpp"}),
            (set(), set()),
        ]
        for headers, sources in cases:
            self.assertEqual(tidy.includers(headers, TREE), sources, headers)

    def test_the_baseline_holds_counts_in_all_and_per_file(self):
        with tempfile.TemporaryDirectory() as d:
            path = pathlib.Path(d) / "tidy.baseline"
            path.write_text("# a note\nbugprone-x 3\nbugprone-x 2 src/a b.cpp\nbugprone-x 1 src/c.h  # note\n")
            counts, per_file = tidy.read_baseline(path)
        self.assertEqual(counts, {"bugprone-x": 3})
        self.assertEqual(per_file, {("bugprone-x", "src/a b.cpp"): 2, ("bugprone-x", "src/c.h"): 1})


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
