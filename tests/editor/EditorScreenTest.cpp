// The level editor on the live board: painting by clicks and drags in each mode, the
// banned corners, the side panel and the picker, the wheel, keys and the preview.
#include <filesystem>
#include <string>
#include <vector>

#include "editor/EditorFixture.h"
#include "support/ScratchDir.h"

namespace {

using editortest::EditorTest;

TEST_F(EditorTest, OpensOnAnEmptyBoardInItsOwnFrame) {
    ASSERT_EQ(Game.CurrentTScreen, editor.get());
    EXPECT_TRUE(BoardEditor().EditorIsCurrent());
    EXPECT_EQ(std::make_pair(Grid().sx, Grid().sy), std::make_pair(80, 72));
    EXPECT_EQ(editor->SidePanel.ModeHudY, 84);
    EXPECT_EQ(editor->SidePanel.ModeFixedY, 224);
    EXPECT_EQ(editor->SidePanel.PossGemsY, 292);
    EXPECT_EQ(editor->SidePanel.PossBonusY, 572);
    EXPECT_EQ(Grid().ActiveCellCount, 0);
    EXPECT_EQ(editor->Labels[EEditorLabel::Time].Text, "Time = 5 mins  (F1)");
    EXPECT_EQ(editor->Labels.GemChanceLabels[10]->Text, "  0%");
}

TEST_F(EditorTest, DragsPaintEachCellTheyCrossOnce) {
    struct Case {
        const char* name;
        int mode;
        std::vector<std::pair<int, int>> first, second; // a drag, then another
        int button;
        std::vector<std::string> level;
        int gunk;
    };
    const std::vector<Case> cases = {
        {"tiles", 1, {{3, 0}, {4, 0}, {5, 0}}, {{3, 1}}, 1, {"...ooo", "...o.."}, 0},
        // Back onto a cell after leaving it is a second layer: hard gunk.
        {"gunk", 2, {{3, 0}, {4, 0}, {3, 0}}, {{5, 0}}, 1, {"...+**"}, 4},
        {"food", 3, {{3, 0}, {4, 0}}, {}, 1, {"...??"}, 0},
        {"crud", 4, {{3, 0}, {4, 0}}, {}, 1, {"...##"}, 0},
        // The right button erases: the tile taken out of the level again.
        {"tile erased", 1, {{3, 0}, {4, 0}}, {{4, 0}}, 2, {"...o."}, 0},
        // Banned corners are never painted.
        {"banned", 1, {{0, 0}, {1, 1}, {2, 0}, {0, 6}, {1, 10}}, {}, 1, {"..."}, 0},
    };
    for (const Case& c : cases) {
        editor->DeleteAll();
        editor->Mode = c.mode;
        Drag(c.first);
        if (!c.second.empty()) Drag(c.second, c.button);
        EXPECT_EQ(Level(int(c.level[0].size()), int(c.level.size())), c.level) << c.name;
        EXPECT_EQ(Grid().IceTotal, c.gunk) << c.name;
    }
}

TEST_F(EditorTest, PiecesLocksAndTheFixedPieceEraser) {
    editor->Mode = TEditorScreen::MODE_LOCK;
    Drag({{3, 0}});
    editor->Mode = TEditorScreen::MODE_GEM;
    Drag({{3, 0}, {4, 0}});
    ASSERT_TRUE(Grid().Cells(3, 0)->Gem);
    EXPECT_EQ(Grid().Cells(3, 0)->Gem->Locked, 1) << "a piece on crud is locked";
    EXPECT_EQ(Grid().Cells(4, 0)->Gem->Locked, 0);
    // A fixed piece re-types the piece there.
    editor->Mode = TEditorScreen::MODE_FIXED;
    editor->FixedGem = 5;
    Drag({{4, 0}});
    EXPECT_EQ(Grid().Cells(4, 0)->Gem->GemType, 5);
    EXPECT_EQ(Grid().GemList.Count(), 2);
    // Without a fixed piece the left button takes pieces away.
    editor->FixedGem = 0;
    Drag({{3, 0}, {4, 0}});
    EXPECT_FALSE(Grid().Cells(3, 0)->Gem);
    EXPECT_FALSE(Grid().Cells(4, 0)->Gem);
    EXPECT_EQ(Grid().GemList.Count(), 0);
    EXPECT_EQ(Level(5, 1), std::vector<std::string>{"...#o"});
}

TEST_F(EditorTest, TheWheelCyclesTheFourPaintingModes) {
    struct Case {
        int from;
        bool up;
        int to;
    };
    for (const Case& c : {Case{5, true, 4}, Case{5, false, 1}, Case{1, true, 4}, Case{4, false, 1},
                          Case{2, true, 1}, Case{2, false, 3}}) {
        editor->Mode = c.from;
        plat::Event ev;
        ev.type = plat::Event::Wheel;
        ev.wheel = c.up ? 1 : -1;
        headless->pushEvent(ev);
        host.Tick();
        EXPECT_EQ(editor->Mode, c.to) << c.from << (c.up ? " up" : " down");
    }
}

TEST_F(EditorTest, APossibleGemIsPickedFromThePicture) {
    // Slot 2 of the side panel, then the fourth cell of the picker ("none", random, 1, 2).
    Click(28.0f, float(editor->SidePanel.PossGemsY + 2 * 24 + 12));
    host.Tick();
    ASSERT_EQ(Game.CurrentTScreen, &editor->SelectionScreen);
    EXPECT_EQ(editor->SelectionScreenMode, TEditorScreen::MODE_POSS_GEMS);
    Click(208.0f + 3 * 48 + 24, 228.0f + 24);
    host.Tick();
    ASSERT_EQ(Game.CurrentTScreen, editor.get());
    host.Tick();
    EXPECT_EQ(editor->PossGemsLocal[2], 2);
    EXPECT_EQ(Grid().GemChance[2], 20);
    EXPECT_EQ(editor->Labels.GemChanceLabels[2]->Text, " 20%");
    EXPECT_EQ(editor->Labels.GemChanceLabels[10]->Text, " 20%");
    EXPECT_EQ(editor->PossGemsClicked, -1);
    // The level is as it was: the picker's visit builds nothing afresh.
    editor->Mode = TEditorScreen::MODE_CELL;
    Drag({{4, 4}});
    Click(28.0f, float(editor->SidePanel.PossGemsY + 12));
    host.Tick();
    Click(208.0f + 24, 228.0f + 24); // "none" in an empty slot leaves it empty
    host.Ticks(2);
    EXPECT_EQ(editor->PossGemsLocal[0], 0);
    EXPECT_EQ(editor->PossGemsLocal[2], 2);
    EXPECT_TRUE(Grid().Cells.Active(4, 4));
    // The right button empties a slot.
    Click(28.0f, float(editor->SidePanel.PossGemsY + 2 * 24 + 12), 2);
    EXPECT_EQ(editor->PossGemsLocal[2], 0);
    EXPECT_EQ(editor->Labels.GemChanceLabels[10]->Text, "  0%");
}

TEST_F(EditorTest, KeysShiftTheLevelAndSetItsGoals) {
    editor->Mode = TEditorScreen::MODE_ICE;
    Drag({{3, 0}, {4, 0}});
    Key(40); // down
    Key(39); // right
    EXPECT_EQ(Level(6, 2), (std::vector<std::string>{"......", "....**"}));
    Key(37); // left
    Key(38); // up
    EXPECT_EQ(Level(6, 2), (std::vector<std::string>{"...**.", "......"}));
    // Shifted onto a banned corner, a cell goes with its piece.
    Key(37);
    Key(37);
    Key(37);
    EXPECT_EQ(Level(3, 1), (std::vector<std::string>{"..."}));
    EXPECT_EQ(Grid().IceTotal, 0);
    for (int i = 0; i < 200; ++i)
        Key(187); // "="
    EXPECT_EQ(Grid().BugsTotal, 995);
    EXPECT_EQ(editor->Labels[EEditorLabel::Bugs].Text, "Bugs = 995 (-+)");
    Key(189);
    EXPECT_EQ(Grid().BugsTotal, 990);
    for (int i = 0; i < 5; ++i)
        Key(112); // F1
    EXPECT_EQ(editor->TimeLimit, 1) << "5, 6, 7, 8, 9, then 1";
}

// F12, as the label "Screenshot (F12)" says, though the game's own F12 is off: the picture
// goes into the player's folder under the date and time.
TEST_F(EditorTest, F12TakesTheScreenshotItsLabelNames) {
    testsupport::TScratchDir folder;
    const std::string savedSubPath = Game.SubPath;
    Game.SubPath = folder.folder();
    Key(123);
    Game.SubPath = savedSubPath;
    std::vector<std::string> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        pictures.push_back(entry.path().filename().string());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0].ends_with(" screenshot.png")) << pictures[0];
}

TEST_F(EditorTest, DeleteAllKeepsTheLooksAndThePossibleGems) {
    editor->PossGemsLocal[0] = 3;
    Grid().GemChance[0] = 20;
    Grid().PossBonus1 = 30;
    editor->FixedGem = 4;
    Key(115); // F4: background 1
    Key(116); // F5: tile colour 1
    Key(117); // F6: no wildcards
    editor->Mode = TEditorScreen::MODE_ICE;
    Drag({{5, 5}});
    Key(46); // Delete
    EXPECT_EQ(Grid().ActiveCellCount, 0);
    EXPECT_EQ(Grid().IceTotal, 0);
    EXPECT_EQ(Grid().Background, 1);
    EXPECT_EQ(Grid().TileColour, 1);
    EXPECT_EQ(editor->PossGemsLocal[0], 3);
    EXPECT_EQ(Grid().PossBonus1, 30);
    EXPECT_EQ(editor->FixedGem, 4);
    EXPECT_EQ(editor->Labels[EEditorLabel::Wildcard].Text, "Wildcards  (F6) = 1");
    EXPECT_EQ(editor->Labels[EEditorLabel::Coin].Text, "Coins      (F7) = 1");
}

TEST_F(EditorTest, PreviewDrawsRandomPiecesAndGivesTheMarkersBack) {
    for (int s = 0; s < 4; ++s) {
        editor->PossGemsLocal[std::size_t(s)] = s + 1;
        Grid().GemChance[std::size_t(s)] = 25;
    }
    editor->Mode = TEditorScreen::MODE_GEM;
    Drag({{3, 1}, {4, 1}, {5, 1}});
    editor->Mode = TEditorScreen::MODE_FIXED;
    editor->FixedGem = 9;
    Drag({{6, 1}});
    Key(121); // F10
    ASSERT_EQ(editor->PreviewMode, 1);
    EXPECT_NE(std::make_pair(Grid().sx, Grid().sy), std::make_pair(80, 72)) << "placed as in play";
    for (int x = 3; x <= 5; ++x) {
        const int t = Grid().Cells(x, 1)->Gem->GemType;
        EXPECT_TRUE(t >= 1 && t <= 4) << x << ": " << t;
    }
    EXPECT_EQ(Grid().Cells(6, 1)->Gem->GemType, 9);
    // Painting waits while the preview shows; any click ends it.
    Click(CellX(8), CellY(8));
    EXPECT_EQ(editor->PreviewMode, 0);
    EXPECT_EQ(std::make_pair(Grid().sx, Grid().sy), std::make_pair(80, 72));
    EXPECT_EQ(Level(7, 2), (std::vector<std::string>{".......", "...???i"}));
    EXPECT_FALSE(Grid().Cells.Active(8, 8));
}

TEST_F(EditorTest, EscLeavesForTheTitle) {
    Key(27);
    host.Ticks(200);
    EXPECT_EQ(Game.CurrentTScreen, &title);
}

} // namespace
