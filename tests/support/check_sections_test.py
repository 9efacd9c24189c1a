#!/usr/bin/env python3
"""The section check on a small planted tree: a header whose sections name the files that
define their functions passes; a function under a section naming another file, or under
"here" while a .cpp defines it, is reported with its line and fails the check. Then the
real headers that keep their sections true.
Usage: check_sections_test.py <check_sections.py> <repository>
"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(sys.argv[1]).resolve()
REPO = pathlib.Path(sys.argv[2]).resolve()

HEADER = """#pragma once
class TBoard {
  public:
    int Cells = 0;
    // --- the model (Board.cpp) ---
    void Clear();
    int CountCells() const;
    // --- gravity (Gravity.cpp) ---
    void Drop(int column);
    // --- answered here ---
    bool Empty() const { return Cells == 0; }
};
// --- scoring (Board.cpp) ---
int Score(TBoard& board, int n);
"""
BOARD = ("#include \"Board.h\"\nvoid TBoard::Clear() {}\nint TBoard::CountCells() const {\n"
         "    return Cells;\n}\nint Score(TBoard& board, int n) {\n    return n;\n}\n")
GRAVITY = '#include "Board.h"\nvoid TBoard::Drop(int column) {}\n'


def run(files, *headers):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), "--root", root, *headers],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


class PlantedTree(unittest.TestCase):
    def test_sections_that_name_their_files_pass(self):
        code, out = run({"src/Board.h": HEADER, "src/Board.cpp": BOARD, "src/Gravity.cpp": GRAVITY})
        self.assertEqual(code, 0, out)
        self.assertIn("5 declarations in 1 headers, 0 under", out)

    def test_a_function_defined_elsewhere_is_reported_and_fails(self):
        cases = [
            ("a member moved to another file",
             {"src/Board.cpp": BOARD.replace("void TBoard::Clear() {}\n", ""),
              "src/Gravity.cpp": GRAVITY + "void TBoard::Clear() {}\n"},
             "src/Board.h:6: TBoard::Clear under Board.cpp, defined in Gravity.cpp"),
            ("a free function moved to another file",
             {"src/Board.cpp": BOARD.split("int Score")[0],
              "src/Gravity.cpp": GRAVITY + "int Score(TBoard& board, int n) {\n    return n;\n}\n"},
             "src/Board.h:14: Score under Board.cpp, defined in Gravity.cpp"),
            ("a function defined nowhere",
             {"src/Board.cpp": BOARD, "src/Gravity.cpp": '#include "Board.h"\n'},
             "src/Board.h:9: TBoard::Drop under Gravity.cpp, defined in no file found"),
        ]
        for name, files, line in cases:
            with self.subTest(name):
                code, out = run({"src/Board.h": HEADER, **files})
                self.assertEqual(code, 1, out)
                self.assertIn(line, out)
                self.assertIn("1 under a section that names another file", out)


class RealHeaders(unittest.TestCase):
    def test_the_boards_and_the_displays_sections_are_true(self):
        done = subprocess.run([sys.executable, str(CHECK), "--root", str(REPO), "src/board/GameGrid.h",
                               "src/play/hud/HUD.h"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
