// The floating tips against every board of the campaign. Each of the campaign's layout
// files is played on the game screen with the data set's pictures and font, and the box of
// its board (the active cells and the frame around them) is set against the box of every
// tip that level can show, over the whole of the tip's bob: the new-tool tips beside the
// power-up slots (any level may follow a purchase), the goal tips of the first levels and
// the low-time tip beside the clock. The big texts that appear while those tips float
// (the goal texts, and the texts over the board) are set against the tips too.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "../ScreenFixture.h"
#include "app/BitmapFont.h"
#include "app/GameText.h"
#include "app/ImageBank.h"
#include "app/Resources.h"
#include "board/Powerup.h"
#include "board/VisualEffects.h"
#include "play/Player.h"
#include "support/BoardFakes.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ParticleList.h"

namespace {

namespace fs = std::filesystem;
using screentest::ScreenTest;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    void Join(const Box& o) {
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
}

// The pictures the tips, the clock and the big texts are made of, from the data set.
const char* const kBankPictures[][2] = {
    {"HUD/TipArrowLeft.png", "TipArrowLeft"},
    {"HUD/TipArrowLeft_BIG.png", "TipArrowLeft_BIG"},
    {"HUD/TipArrowRight.png", "TipArrowRight"},
    {"HUD/TimerEmpty.png", "TimerEmpty"},
    {"HUD/TimerFull.png", "TimerFull"},
    {"HUD/TimerTopLayer.png", "TimerTopLayer"},
    {"HUD/TimerTip.png", "TimerTip"},
    {"HUD/Panels/RedLight.png", "RedLight"},
    {"HUD/Panels/GreenLight.png", "GreenLight"},
};
const char* const kBigTexts[][2] = {{"Gunk Complete", "Gunk Complete"},
                                    {"Bugs Complete", "Bugs Complete"},
                                    {"No_More_Moves", "No_More_Moves"},
                                    {"Time_Up", "Time_Up"},
                                    {"Success", "Success"},
                                    {"fresh_start", "Fresh_Start"},
                                    {"Grant Bonus", "Grant Bonus"},
                                    {"go", "go"}};

using LevelTipsOut = std::vector<std::pair<std::string, Box>>;
struct LevelTips {
    Box board;
    LevelTipsOut tips; // each tip's text and box
};

class TipsBoardsTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        data_ = screentest::BuiltDataPrefix();
        if (data_.empty()) GTEST_SKIP() << "no built data set (its pictures and font are needed)";
        bank_.Bank.Path = data_ + "Data/graphics/";
        for (const auto& p : kBankPictures)
            bank_.Bank.Load(p[0], p[1], plat::IMG_DEFAULT_FLAGS, 1);
        for (const auto& t : kBigTexts)
            bank_.Bank.Load(std::string("GameScreen/BigText/") + t[0] + ".png", t[1], plat::IMG_DEFAULT_FLAGS,
                            1);
        bank_.Install();
        TResources& resources = testsupport::TestResources();
        resources.FontAbadiSmall = std::make_shared<TBitmapFont>();
        std::string error;
        ASSERT_TRUE(resources.FontAbadiSmall->Load(data_ + "Data/fonts/AbadiSmall", 6, error)) << error;
        // The tips' own words, as wide as the game shows them.
        resources.GameText = std::make_shared<TGameText>();
        TFileError textError;
        ASSERT_TRUE(resources.GameText->Parse(Read(data_ + "Data/text/gametext.txt"), textError));
        // The levels' backgrounds, plain blocks: the board stands where it stands whatever
        // is behind it.
        for (int i = 1; i <= 10; ++i)
            testsupport::WriteSolidPng(Game.ImagePath + "backgrounds/bg" + (i < 10 ? "0" : "") +
                                           std::to_string(i) + ".png",
                                       8, 8, 0x808080ff);
        boardtest::InstallAllPowerups();
        effects.Install();
        CreateParticleLayers();
    }
    void TearDown() override {
        if (!data_.empty()) {
            KillParticleLayers();
            testsupport::TFakeBoardEffects::Uninstall();
            RemovePowerups();
            bank_.Restore();
            testsupport::TestResources().FontAbadiSmall.reset();
            testsupport::TestResources().GameText.reset();
        }
        ScreenTest::TearDown();
    }

    // The campaign's layouts, level 1 first.
    std::vector<fs::path> Layouts() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(data_ + "Data/levels/layouts"))
            if (e.path().stem().string().rfind("level", 0) == 0) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The active cells and the frame around them.
    Box BoardBox() {
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (int c = 0; c < Grid().levelwidth; ++c)
            for (int r = 0; r < Grid().levelheight; ++r) {
                if (!Grid().Cells.Active(c, r)) continue;
                const float x = float(Grid().GridColumnToScreenX(c)), y = float(Grid().GridRowToScreenY(r));
                b.Join({x - board::BorderWidth, y - board::BorderWidth,
                        x + board::CellSize + board::BorderWidth, y + board::CellSize + board::BorderWidth});
            }
        return b;
    }
    // A tip's picture and text wherever its bob takes them.
    static Box TipBox(TDynamicTip& tip) {
        const float w = tip.Image ? float(tip.Image->w) : 0.0f, h = tip.Image ? float(tip.Image->h) : 0.0f;
        Box b{tip.x - w / 2, tip.y - h / 2, tip.x + w / 2, tip.y + h / 2};
        if (tip.Label) {
            TLabel& l = *tip.Label;
            const float lw = l.WrappedWidth(), lh = l.CalcHeight();
            const float left = l.Alignment == 1 ? l.X - lw / 2 : l.Alignment == 2 ? l.X - lw : l.X;
            b.Join({left, l.Y, left + lw, l.Y + lh});
        }
        const float bob = float(tip.PointingDirection) * 10.0f;
        if (bob < 0) b.x0 += bob;
        if (bob > 0) b.x1 += bob;
        return b;
    }

    // The box of each tip at once, read before the next one replaces it.
    void Collect(LevelTipsOut& out) {
        for (const auto& tip : HUD()->TipList.All())
            out.push_back({tip->Label ? tip->Label->Text : std::string(), TipBox(*tip)});
    }

    // The campaign's level of the layout "levelNNN".
    static int LevelOf(const fs::path& file) { return std::stoi(file.stem().string().substr(5)); }

    // Plays the layout and gathers the boxes of the tips it shows.
    LevelTips PlayTips(const fs::path& file) {
        LevelTips out;
        PowerupSave.Unlocked.fill(1);
        PowerupSave.New.fill(1);
        progress.PlayMode = 1;
        WriteLayout(Read(file), file.filename().string());
        Enter();
        PastIntro();
        if (!screen->Session || !HUD()) {
            ADD_FAILURE() << "no display";
            return out;
        }
        out.board = BoardBox();
        Collect(out.tips);
        HUD()->TipList.Kill();
        // The goals nearly done, then the gunk cleared, on the level the layout is played at
        // (only the first levels show goal tips).
        progress.Level = LevelOf(file);
        Grid().IceTotal = 3;
        Grid().BugsTotal = 3;
        Player().CheckTarget(false, false);
        Collect(out.tips);
        Grid().IceTotal = 0;
        Player().CheckTarget(true, false);
        HUD()->TipList.Kill();
        Player().CheckTarget(true, false);
        Collect(out.tips);
        HUD()->TipList.Kill();
        // Thirty seconds left.
        Grid().TimeLimit = Player().LevelTimeTaken + 29000.0f / Game.FixedRateLogic.MS;
        Player().Manage();
        Collect(out.tips);
        HUD()->TipList.Kill();
        KillBigTexts();
        progress.Level = TestSlot;
        return out;
    }

    // The picture's visible pixels round its middle, at scale 1.
    static Box VisibleBox(const TGameImagePtr& picture) {
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        if (!picture || !picture->image) return {};
        picture->image->restorePixels();
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w; ++x)
                if (picture->image->visibleAt(0, x, y))
                    b.Join({float(x), float(y), float(x + 1), float(y + 1)});
        return {b.x0 - picture->w2, b.y0 - picture->h2, b.x1 - picture->w2, b.y1 - picture->h2};
    }
    // Where the big text's visible pixels go over its whole life (nothing for none).
    static Box LifeBox(const TParticlePtr& p) {
        if (!p) return {};
        const Box seen = VisibleBox(p->image);
        Box life{1e9f, 1e9f, -1e9f, -1e9f};
        for (int tick = 0; tick < 2000 && !p->Killed(); ++tick) {
            if (p->Alpha > 0.0f)
                life.Join({p->x + seen.x0 * p->ScaleX, p->y + seen.y0 * p->ScaleY, p->x + seen.x1 * p->ScaleX,
                           p->y + seen.y1 * p->ScaleY});
            ParticleLayer(7)->Manage();
        }
        return life;
    }
    static void KillBigTexts() {
        if (TParticleList* layer = ParticleLayer(7))
            for (int i = layer->Count() - 1; i >= 0; --i)
                if (const TParticlePtr p = layer->At(i)) p->Kill();
    }
    // The big texts the goals show, from the game's own goal sequences.
    std::vector<std::pair<std::string, Box>> BigTextsOfTheGoals() {
        std::vector<std::pair<std::string, Box>> out;
        for (const bool gunk : {true, false}) {
            KillBigTexts();
            Grid().IceTotal = gunk ? 0 : 3;
            Grid().BugsTotal = 0;
            Player().CheckTarget(gunk, !gunk);
            TParticleList* layer = ParticleLayer(7);
            TParticlePtr text;
            for (int i = 0; layer && i < layer->Count(); ++i)
                if (const TParticlePtr p = layer->At(i);
                    p && p->image && p->image == bank_.Bank.Find(gunk ? "Gunk Complete" : "Bugs Complete"))
                    text = p;
            out.emplace_back(gunk ? "Gunk Complete" : "Bugs Complete", LifeBox(text));
        }
        return out;
    }

    testsupport::TFakeBoardEffects effects;
    std::string data_;

  private:
    screentest::TOwnBank bank_;
};

// The tips a level can show, each while the board stands: the new-tool tips at its start
// (any level may follow a purchase), the goal tips (the nearly-done tip, then the tip for
// the goal left once the gunk is cleared) and the low-time tip.
TEST_F(TipsBoardsTest, EveryTipKeepsClearOfEveryBoardOfTheCampaign) {
    const auto layouts = Layouts();
    ASSERT_EQ(layouts.size(), 171u);
    int beside = 0, above = 0;
    for (const fs::path& file : layouts) {
        SCOPED_TRACE(file.filename().string());
        const LevelTips level = PlayTips(file);
        const std::size_t newTools =
            std::size_t(std::count_if(level.tips.begin(), level.tips.end(),
                                      [](const auto& t) { return t.first == "New tool! Fill it up!"; }));
        // Eight tips beside the eight slots, or one above the panel for them all.
        EXPECT_TRUE(newTools == 8u || newTools == 1u) << newTools;
        (newTools == 8u ? beside : above) += 1;
        const int n = LevelOf(file);
        EXPECT_EQ(level.tips.size(), newTools + (n <= 7 ? 1u : 0u) + (n >= 5 && n <= 7 ? 1u : 0u) + 1u);
        for (const auto& [text, box] : level.tips) {
            SCOPED_TRACE(text);
            EXPECT_FALSE(box.Overlaps(level.board)) << "tip " << box << " board " << level.board;
            EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= 800 && box.y1 <= 600) << "tip " << box;
        }
    }
    // Both places are in use: the narrow boards leave room beside the slots, the widest none.
    EXPECT_GT(beside, 0);
    EXPECT_GT(above, 0);
}

TEST_F(TipsBoardsTest, NoBigTextCoversATipThatFloatsWhileItShows) {
    // The big texts' places hang on nothing of the board, the tips' may: every place a tip
    // takes on some level of the campaign.
    std::vector<std::pair<std::string, Box>> tips;
    for (const fs::path& file : Layouts())
        for (const auto& tip : PlayTips(file).tips)
            if (std::none_of(tips.begin(), tips.end(), [&](const auto& t) {
                    return t.first == tip.first && t.second.x0 == tip.second.x0 &&
                           t.second.y0 == tip.second.y0;
                }))
                tips.push_back(tip);
    ASSERT_FALSE(tips.empty());

    // Every big text wherever it goes from growing in to fading out.
    std::vector<std::pair<std::string, Box>> texts = BigTextsOfTheGoals();
    for (const char* key : {"No_More_Moves", "Time_Up", "Success", "Fresh_Start", "Grant Bonus"})
        texts.emplace_back(key, LifeBox(ShowBigText(key, 1500)));
    texts.emplace_back("go", LifeBox(ShowGoText({})));
    for (const auto& [key, text] : texts) {
        SCOPED_TRACE(key);
        EXPECT_GT(text.x1, text.x0);
        for (const auto& [tipText, tip] : tips)
            EXPECT_FALSE(text.Overlaps(tip)) << key << " " << text << " against " << tipText << " " << tip;
    }
}

} // namespace
