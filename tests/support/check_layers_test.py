#!/usr/bin/env python3
"""The layer check on small planted trees: a clean tree passes, and each way of seeing a
higher layer is reported with its file, line and layers, and fails the check.
Usage: check_layers_test.py <check_layers.py>
"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "scripts/check_layers.py").resolve()

# The layers' own headers, present in every planted tree.
BASE = {
    "src/platform/Image.h": "#pragma once\nnamespace plat {\nclass Image {};\n}\n",
    "src/app/Game.h": '#pragma once\n#include "platform/Image.h"\nstruct TGame {\n    int Frames = 0;\n};\n',
    "src/toolkit/Profile.h": "#pragma once\nclass TProfile {\n  public:\n    int Level = 0;\n};\n",
    "src/board/Gem.h": '#pragma once\n#include "app/Game.h"\nclass TGem final : public plat::Image {};\n',
    "src/ui/Widget.h": "#pragma once\nclass TWidget {};\n",
    "src/play/GameScreen.h": '#pragma once\n#include "board/Gem.h"\nclass TGameScreen {};\n',
    "src/flow/Screens.h": '#pragma once\n#include "play/GameScreen.h"\nclass TScreens {};\n',
    "src/editor/EditorScreen.h": '#pragma once\n#include "flow/Screens.h"\nclass TEditorScreen {};\n',
    "src/dev/LevelScript.h": '#pragma once\n#include "play/GameScreen.h"\nclass TLevelScript {};\n',
    "tests/support/Alphabet.h": '#pragma once\n#include "board/Gem.h"\n',
    "tests/support/ScreenHost.h": '#pragma once\n#include "support/Inner.h"\n',
    "tests/support/Inner.h": '#pragma once\n#include <vector>\n#include "play/GameScreen.h"\n',
}

# Everything a file may see: quotes and angle brackets to its own layer and lower ones,
# "../" within its layer, a lower layer's class declared ahead, a support header that
# reaches only lower layers, an unknown class, and any layer from outside the layers.
CLEAN = {
    "src/app/Sound.cpp": '#include <platform/Image.h>\n#include "app/Game.h"\n#include <string>\n',
    "src/app/Sound.h": "#pragma once\nnamespace plat {\nclass Image;\n}\nclass TMixer;\nstruct TGame;\n",
    "src/play/hud/Bar.cpp": '#include "../GameScreen.h"\n#include "../../toolkit/Profile.h"\n',
    "src/play/Player.h": "#pragma once\nclass TGem;\nclass TProfile;\nclass TWidget;\n",
    "tests/board/GemTest.cpp": '#include "support/Alphabet.h"\n#include "../support/Alphabet.h"\n',
    "tests/play/HostTest.cpp": '#include "support/ScreenHost.h"\n',
    "tools/Viewer.cpp": '#include "play/GameScreen.h"\nclass TGameScreen;\n',
    "bench/board.cpp": '#include <play/GameScreen.h>\n',
}

# (name, the planted files, the faults reported, in the check's order).
CASES = [
    ("a quoted include of a higher layer",
     {"src/app/Save.cpp": '#include "app/Game.h"\n#include "toolkit/Profile.h"\n'},
     ["src/app/Save.cpp:2: includes toolkit/Profile.h, a header of toolkit, which app may not see"]),
    ("board and ui do not see each other",
     {"src/ui/Panel.cpp": '#include "board/Gem.h"\n', "src/board/Cell.h": '#include "ui/Widget.h"\n'},
     ["src/board/Cell.h:1: includes ui/Widget.h, a header of ui, which board may not see",
      "src/ui/Panel.cpp:1: includes board/Gem.h, a header of board, which ui may not see"]),
    ("the developer's room sees the flow, and the editor and the flow do not see it",
     {"src/dev/Entry.cpp": '#include "flow/Screens.h"\n#include "editor/EditorScreen.h"\n',
      "src/flow/Main.cpp": '#include "dev/LevelScript.h"\n',
      "src/editor/Test.h": "#pragma once\nclass TLevelScript;\n"},
     ["src/dev/Entry.cpp:2: includes editor/EditorScreen.h, a header of editor, which dev may not see",
      "src/editor/Test.h:2: declares TLevelScript, a class of dev, which editor may not see",
      "src/flow/Main.cpp:1: includes dev/LevelScript.h, a header of dev, which flow may not see"]),
    ("an include in angle brackets",
     {"src/app/Frame.cpp": "#include <string>\n#  include <board/Gem.h>\n"},
     ["src/app/Frame.cpp:2: includes board/Gem.h, a header of board, which app may not see"]),
    ("a ../ include out of the layer's folder",
     {"src/app/audio/Mix.cpp": '#include "../Game.h"\n#include "../../play/GameScreen.h"\n',
      "tests/toolkit/ProfileTest.cpp": '#include "../../src/board/Gem.h"\n'},
     ["src/app/audio/Mix.cpp:2: includes ../../play/GameScreen.h, a header of play, which app may not see",
      "tests/toolkit/ProfileTest.cpp:1: includes ../../src/board/Gem.h, a header of board, which toolkit may not see"]),
    ("a forward declaration of a higher layer's class",
     {"src/app/Game2.h": "#pragma once\nstruct TGame;\nclass TProfile;\nstruct TGameScreen;\n"},
     ["src/app/Game2.h:3: declares TProfile, a class of toolkit, which app may not see",
      "src/app/Game2.h:4: declares TGameScreen, a class of play, which app may not see"]),
    ("a support header that includes a higher layer, directly or through another",
     {"tests/app/GameTest.cpp": '#include "support/Alphabet.h"\n',
      "tests/board/HostTest.cpp": '#include "app/Game.h"\n#include "support/ScreenHost.h"\n'},
     ["tests/app/GameTest.cpp:1: includes support/Alphabet.h, which includes board/Gem.h, "
      "a header of board, which app may not see",
      "tests/board/HostTest.cpp:2: includes support/ScreenHost.h, which includes play/GameScreen.h, "
      "a header of play, which board may not see"]),
]


def run_check(files):
    with tempfile.TemporaryDirectory(prefix="fn-layers-") as folder:
        root = pathlib.Path(folder)
        for name, text in {**BASE, **files}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines(), done.stderr


class LayerCheck(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        code, out, err = run_check(CLEAN)
        self.assertEqual((code, out, err), (0, [], ""))

    def test_each_way_of_seeing_a_higher_layer_is_reported(self):
        for name, files, faults in CASES:
            with self.subTest(name):
                code, out, err = run_check({**CLEAN, **files})
                self.assertEqual(err, "")
                self.assertEqual(code, 1)
                self.assertEqual(out[:-1], faults)
                self.assertTrue(out[-1].startswith(f"{len(faults)} place(s) against the layers: "), out[-1])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
