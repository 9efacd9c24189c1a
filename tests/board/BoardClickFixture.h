#pragma once
// Boards that the player clicks on: a small level drawn as text, a click as the player
// makes it, the flying effects moved on, and the board read back as text.
#include <string>
#include <vector>

#include "GemFixture.h"
#include "board/BoardInput.h"
#include "toolkit/ParticleLayers.h"

namespace gems_test {

struct BoardClickFixture : GemFixture {
    int savedParticles = 0;

    void SetUp() override {
        GemFixture::SetUp();
        savedParticles = Game.Particles;
        Game.Particles = 100;
        CreateParticleLayers();
        Grid.BoardInput = TBoardInput{};
    }
    void TearDown() override {
        KillParticleLayers();
        Game.Particles = savedParticles;
        Grid.BoardInput = TBoardInput{};
        GemFixture::TearDown();
    }
    void Level(const std::vector<std::string>& rows, const std::vector<std::string>& locks = {}) {
        Board(rows, locks);
        Grid.FillCellArray();
    }
    // A click on cell (x, y) as the player makes it: pressed for a tick, then let go.
    void Click(int x, int y) {
        for (bool held : {true, false}) {
            Grid.BoardInput.Active = 1;
            Grid.BoardInput.x = float(x * 48 + 24);
            Grid.BoardInput.y = float(y * 48 + 24);
            Grid.BoardInput.Held = held;
            Grid.CheckMouse();
            Grid.CheckMouseUp();
        }
    }
    // The flying effects move on; the pieces stay as the effects left them.
    static void Fly(int ticks) {
        for (int i = 0; i < ticks; ++i)
            for (int layer = 0; layer < 8; ++layer)
                ParticleLayer(layer)->Manage();
    }
    // Each cell of the level as one letter, '.' where a cell is not part of it.
    template <class F> std::vector<std::string> Drawn(F&& letter) const {
        std::vector<std::string> out;
        for (int y = 0; y < Grid.levelheight; ++y) {
            std::string row;
            for (int x = 0; x < Grid.levelwidth; ++x) {
                const TCell* c = Grid.Cells(x, y);
                row += c->active ? letter(*c) : '.';
            }
            out.push_back(row);
        }
        return out;
    }
    // The board as text: the alphabet's letters, '*' a piece blowing up, 'o' empty, '.'
    // inactive; a locked cell shows '#'.
    std::vector<std::string> Text() const {
        return Drawn([](const TCell& c) {
            static const std::string alphabet = "abcdefghijklVYBZWMCSHUXDFKPG";
            char ch = 'o';
            if (c.Gem && c.Gem->IsExploding())
                ch = '*';
            else if (c.Gem)
                for (char a : alphabet)
                    if (testsupport::TypeOf(a) == c.Gem->GemType) ch = a;
            return c.GemLocked ? '#' : ch;
        });
    }
    // The cells' marks in the alphabet's letters: '#' locked, '&' locked on gunk, '*' gunk,
    // '+' hard gunk, 'o' none, '.' not part of the level.
    std::vector<std::string> Marks() const {
        return Drawn([](const TCell& c) {
            if (c.GemLocked) return c.ice ? '&' : '#';
            return c.armour ? '+' : c.ice ? '*' : 'o';
        });
    }
};

} // namespace gems_test
