#!/usr/bin/env python3
"""The count gate (scripts/code_counts.py --check): each habit planted in a small tree is
counted in its own count, a tree at its baseline passes, a rise above it fails naming the
count, and a fall passes with how to lower the baseline.
Usage: code_counts_test.py <code_counts.py>
"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "scripts/code_counts.py").resolve()

# A small tree in the finished dialect: no count finds anything in it.
CLEAN = {
    "src/ui/Button.h": (
        "#pragma once\nclass TButton {\n  public:\n    bool Clicked(const char* name) const;\n"
        "    bool Active = true;\n    int Frame = 0;\n};\n"
    ),
    "src/ui/Button.cpp": (
        '#include "ui/Button.h"\nbool TButton::Clicked(const char* name) const {\n'
        "    if (!Active) return false;\n    return name != nullptr;\n}\n"
        "int Steps(int n) {\n    int frame = 0;\n    frame = 1;\n    Frame += frame;\n    return Frame + n;\n}\n"
    ),
}

# (count, a file planting one place of it, and where the count finds it).
CASES = [
    ("bool-number", {"src/board/Gem.cpp": "void Tick(TButton& b) {\n    b.Active = 0;\n}\n"},
     "src/board/Gem.cpp:2: Active"),
    ("bool-number", {"src/board/Gem.cpp": 'int F(TButton& b) {\n    if (b.Clicked("OK") == 1) F(b);\n}\n'},
     "src/board/Gem.cpp:2: Clicked()"),
    ("bool-number", {"src/board/Gem.cpp": "bool Ready() {\n    return 1;\n}\n"},
     "src/board/Gem.cpp:2: return 1 in Ready"),
    ("tri-int", {"src/board/Gem.cpp": "int Side(int x) {\n    if (x < 0) return -1;\n    return x > 0 ? 1 : 0;\n}\n"
                 "int Order(int x) {\n    if (x < 0) return -1;\n    return 1;\n}\n"},
     "src/board/Gem.cpp:5: Order"),
    ("long-params", {"src/toolkit/List.h": "#pragma once\nstruct TList {\n    void AddNew(int x, int y, float dx, float dy,\n"
                     "                float g, float fade, int light, int rotate);\n};\n",
                     "src/toolkit/List.cpp": "void TList::AddNew(int x, int y, float dx, float dy, float g, float fade,\n"
                     "                   int light, int rotate) {}\n"},
     "src/toolkit/List.h:3: AddNew (8 parameters)"),
    ("zero-int", {"src/app/Loop.cpp": "int Run() {\n    return 0;\n}\n"}, "src/app/Loop.cpp:1: Run"),
    ("extern", {"src/app/Loop.h": "#pragma once\nextern int Frames;\n"}, "src/app/Loop.h:2: Frames"),
]


def plant(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def run(root, *args):
    return subprocess.run([sys.executable, str(SCRIPT), *args, str(root)], capture_output=True, text=True)


class CodeCountsTest(unittest.TestCase):
    def tree(self, *extra):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        root = pathlib.Path(tmp.name)
        plant(root, CLEAN)
        for files in extra:
            plant(root, files)
        return root

    def test_a_clean_tree_counts_nothing_and_passes_a_zero_baseline(self):
        root = self.tree()
        self.assertEqual(run(root, "--write-baseline", "--baseline", str(root / "base")).returncode, 0)
        self.assertNotRegex((root / "base").read_text(), r"\b[1-9]")
        done = run(root, "--check", "--baseline", str(root / "base"))
        self.assertEqual((done.returncode, done.stderr), (0, ""))

    def test_each_planted_habit_is_listed_under_its_count(self):
        for kind, files, where in CASES:
            with self.subTest(kind=kind, where=where):
                root = self.tree(files)
                listed = run(root, "--list", kind).stdout.splitlines()
                self.assertIn(where, listed)
                self.assertEqual(run(self.tree(), "--list", kind).stdout.strip(), "")

    def test_a_planted_rise_fails_the_gate_and_names_the_count(self):
        for kind, files, _ in CASES:
            with self.subTest(kind=kind):
                root = self.tree()
                run(root, "--write-baseline", "--baseline", str(root / "base"))
                plant(root, files)
                done = run(root, "--check", "--baseline", str(root / "base"))
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn(f"({kind}) rose from 0 to", done.stderr)
                self.assertIn(f"--list {kind}", done.stderr)

    def test_a_fall_passes_and_says_how_to_lower_the_baseline(self):
        root = self.tree(CASES[0][1])
        run(root, "--write-baseline", "--baseline", str(root / "base"))
        plant(root, {"src/board/Gem.cpp": "void Tick(TButton& b) {\n    b.Active = false;\n}\n"})
        done = run(root, "--check", "--baseline", str(root / "base"))
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("bool-number 1 -> 0", done.stderr)
        self.assertIn("--write-baseline", done.stderr)

    def test_the_checked_in_tree_is_within_its_baseline(self):
        repo = SCRIPT.parent.parent
        done = run(repo, "--check")
        self.assertEqual(done.returncode, 0, done.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
