#pragma once
// The level editor on the headless backend, entered as the game enters it, with the
// pointer driven by events: clicks, drags and keys on the live board.
#include <memory>
#include <vector>

#include "editor/EditorScreen.h"
#include "play/ScreenFixture.h"
#include "support/GameScreenHost.h"
#include "support/ImageSupport.h"
#include "support/ResourcesSupport.h"

namespace editortest {

// The pictures of the picker's cancel button, plain blocks of its size.
inline void WritePickerPictures() {
    for (const char* n : {"SelectionCancel", "SelectionCancelMO"})
        testsupport::WriteSolidPng(Game.MenuPath + n + ".png", 120, 40, 0xffffffff);
}

class EditorTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        WritePickerPictures();
        testsupport::WriteSolidPng(Game.ImagePath + "backgrounds/bg01.png", 80, 60, 0x304060ff);
        Game.IgnoreFrameworkKeys = true; // as the game runs: "=" and "-" are no volume keys
        editor = std::make_unique<TEditorScreen>(testsupport::TestResources());
        Enter(*editor);
    }
    void TearDown() override {
        if (Game.CurrentTScreen == editor.get()) editor->Kill();
        editor.reset();
        ScreenTest::TearDown();
    }
    void Enter(TScreen& s) { host.Enter(s); }
    // The editor's board: the one of the session the editor made as it was entered.
    TGameGrid& Grid() const { return editor->Session->Grid; }

    // The middle of cell (x, y) of the editor's board frame.
    static float CellX(int x) { return float(80 + 48 * x + 24); }
    static float CellY(int y) { return float(72 + 48 * y + 24); }

    // A press on the first cell, the pointer dragged over the others, then the release;
    // a tick after each step.
    void Drag(const std::vector<std::pair<int, int>>& cells, int button = 1) {
        host.Push(plat::Event::MouseMove, 0, CellX(cells[0].first), CellY(cells[0].second));
        host.Push(plat::Event::MouseDown, button, CellX(cells[0].first), CellY(cells[0].second));
        host.Tick();
        for (std::size_t i = 1; i < cells.size(); ++i) {
            host.Push(plat::Event::MouseMove, 0, CellX(cells[i].first), CellY(cells[i].second));
            host.Tick();
        }
        host.Push(plat::Event::MouseUp, button, CellX(cells.back().first), CellY(cells.back().second));
        host.Tick();
    }
    void Click(float x, float y, int button = 1) {
        host.Push(plat::Event::MouseMove, 0, x, y);
        host.Push(plat::Event::MouseDown, button, x, y);
        host.Tick();
        host.Push(plat::Event::MouseUp, button, x, y);
        host.Tick();
    }
    void Key(int code, bool ctrl = false) {
        plat::Event ev;
        if (ctrl) {
            ev.type = plat::Event::KeyDown;
            ev.key = 162;
            headless->pushEvent(ev);
        }
        ev.type = plat::Event::KeyDown;
        ev.key = code;
        headless->pushEvent(ev);
        host.Tick();
        ev.type = plat::Event::KeyUp;
        headless->pushEvent(ev);
        if (ctrl) {
            ev.key = 162;
            headless->pushEvent(ev);
        }
        host.Tick();
    }

    // The level as text: '.' not part of it, 'o' a plain cell, '*' gunk, '+' hard gunk,
    // '#' crud, '?' a random piece, a..l a gem; the rows and columns given.
    std::vector<std::string> Level(int columns, int rows) const {
        std::vector<std::string> out;
        for (int y = 0; y < rows; ++y) {
            std::string row;
            for (int x = 0; x < columns; ++x) {
                const TCell* c = Grid().Cells(x, y);
                if (c == nullptr || !c->active)
                    row += '.';
                else if (c->Gem)
                    row += c->Gem->GemType == gemtype::Random ? '?' : char('a' + c->Gem->GemType - 1);
                else if (c->GemLocked)
                    row += '#';
                else
                    row += c->armour ? '+' : c->ice ? '*' : 'o';
            }
            out.push_back(row);
        }
        return out;
    }

    testsupport::TGameScreenHost host{[this] { return headless; }};
    std::unique_ptr<TEditorScreen> editor;
};

} // namespace editortest
