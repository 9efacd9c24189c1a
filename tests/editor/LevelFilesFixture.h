#pragma once
// The editor's tests on the board fixture: the editor is the current screen (the board is
// neither re-centred nor trimmed when it loads), the layouts folder lies in a scratch
// data folder, and levels are painted on the board in the shared alphabet.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "board/BoardTestSupport.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "editor/EditorLevel.h"
#include "support/ScratchDir.h"

namespace editortest {

class LevelFilesFixture : public boardtest::BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        host.editor = true;
        savedLevels_ = Game.LevelsPath;
        Game.SetLevelsPath(scratch.folder() + "Data/levels");
        std::filesystem::create_directories(Layouts());
    }
    void TearDown() override {
        Grid.GemList.ClearAll();
        Game.LevelsPath = savedLevels_;
        BoardFixture::TearDown();
    }

    // The layouts folder as it lies on disk.
    std::filesystem::path Layouts() const { return scratch.path() / "Data/levels/layouts"; }

    // Paints a level: `pieces` in the alphabet ('.' no cell, 'o' an empty cell, '?' a
    // random-piece marker), `marks` the cells' locks and gunk.
    void Paint(const std::vector<std::string>& pieces, const std::vector<std::string>& marks = {}) {
        Grid.GemList.ClearAll();
        std::vector<std::string> cells = pieces;
        for (std::size_t y = 0; y < cells.size(); ++y)
            for (std::size_t x = 0; x < cells[y].size(); ++x) {
                const char m = testsupport::LetterAt(marks, int(x), int(y));
                if (cells[y][x] != '.')
                    cells[y][x] = (m == '#' || m == '*' || m == '+' || m == '&') ? m : 'o';
            }
        Draw(cells);
        for (int y = 0; y < int(pieces.size()); ++y)
            for (int x = 0; x < int(pieces[std::size_t(y)].size()); ++x) {
                const char c = pieces[std::size_t(y)][std::size_t(x)];
                const int type = testsupport::RandomPiece(c) ? gemtype::Random : testsupport::TypeOf(c);
                if (type == 0) continue;
                TCell* cell = Grid.Cells(x, y);
                TGemPtr gem = TGem::CreateSpecial(Grid, x, y, type, 0);
                if (cell->GemLocked) gem->Locked = 1;
                cell->Gem = gem;
                Grid.GemList.InsertGem(gem);
            }
        Grid.CalcIce();
    }

    // The pieces on the board, drawn back in the alphabet ('?' a random-piece marker).
    std::vector<std::string> PiecesDrawn() const {
        std::vector<std::string> rows;
        for (int y = 0; y < Grid.levelheight; ++y) {
            std::string row;
            for (int x = 0; x < Grid.levelwidth; ++x) {
                const TCell* c = Grid.Cells(x, y);
                row += !c->active ? '.' : !c->Gem ? 'o' : LetterOf(c->Gem->GemType);
            }
            rows.push_back(row);
        }
        return rows;
    }
    static char LetterOf(int type) {
        if (type == gemtype::Random) return '?';
        for (char c : std::string("abcdefghijklVYBZWMCSHUXDFKPG"))
            if (testsupport::TypeOf(c) == type) return c;
        return '!';
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    testsupport::TScratchDir scratch;
    TEditorLevel level;

  private:
    std::string savedLevels_;
};

} // namespace editortest
