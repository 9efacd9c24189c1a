// The further sprite utilities as tables: vectors and lines, the stages of a slide and
// of a slide show, their fades, masks and letter box, cross-fades, moving captions, and
// the sprites that leave their lists.
#include <cmath>
#include <functional>
#include <vector>

#include "ToolkitFixture.h"
#include "toolkit/CrossFade.h"
#include "toolkit/Explosion.h"
#include "toolkit/GameObject.h"
#include "toolkit/Line.h"
#include "toolkit/SlideLine.h"
#include "toolkit/SlideShow.h"
#include "toolkit/Vector.h"

namespace {

using namespace toolkit_test;
using SlideUtilitiesTest = HeadlessTest;

TEST_F(SlideUtilitiesTest, VectorOperations) {
    struct Case {
        const char* what;
        // A function and not a value, so that vectors changed in place and vectors made by a
        // factory fit the same table.
        std::function<TVector()> result;
        double x, y;
    };
    const Case cases[] = {
        {"from a to b",
         [] {
             // The first vector is taken from the second: (4 - 1, 6 - 2).
             return *TVector::CreateFromVectorsSubtracted({1, 2}, {4, 6});
         },
         3, 4},
        {"from points", [] { return *TVector::CreateFromPoints(1, 2, 4, 6); }, 3, 4},
        {"added",
         [] {
             return *TVector::CreateFromVectorsAdded({1, 2}, {4, 6});
         },
         5, 8},
        {"scaled",
         [] {
             return *TVector::CreateFromVectorScaled({1, -2}, 3);
         },
         3, -6},
        {"normal", [] { return *TVector(2, 3).CalcNormal(); }, -3, 2},
        {"rebound off the floor",
         [] {
             // The argument is the direction of the surface. The part along it, 3, is kept and the
             // part across it changes sign, from -4 to 4.
             TVector v(3, -4);
             v.Rebound({1, 0});
             return v;
         },
         3, 4},
        {"rebound off a wall",
         [] {
             // The wall's direction has length 5 and the speed still comes out unchanged, so the
             // surface vector need not be of unit length.
             TVector v(3, -4);
             v.Rebound({0, 5});
             return v;
         },
         -3, -4},
        {"rotated a quarter",
         [] {
             // The angle is in degrees. A quarter turn computed with sines and cosines may miss 0
             // by a rounding error, which the tolerance in the loop below allows for.
             TVector v(1, 0);
             v.Rotate(90);
             return v;
         },
         0, 1},
        {"normalised",
         [] {
             TVector v(3, 4);
             v.Normalise();
             return v;
         },
         0.6, 0.8},
        {"zero normalised stays zero",
         [] {
             // A zero vector has no direction and its length cannot be divided by; it has to stay
             // (0, 0) and not turn into NaN.
             TVector v(0, 0);
             v.Normalise();
             return v;
         },
         0, 0},
        {"reversed, scaled, added and subtracted",
         [] {
             // Step by step: (-1, -2), then (-2, -4), then (8, 6), then (7, 5). The order matters,
             // since scaling after the additions would give another result.
             TVector v(1, 2);
             v.Reverse();
             v.Scale(2);
             v.AddVector({10, 10});
             v.SubtractVector({1, 1});
             return v;
         },
         7, 5},
    };
    for (const Case& c : cases) {
        const TVector v = c.result();
        EXPECT_NEAR(v.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(v.y, c.y, 1e-9) << c.what;
    }
    EXPECT_DOUBLE_EQ(TVector(3, 4).CalcLength(), 5.0);
    // 3 * 2 + 4 * -1 = 2; the slope below is y over x, 3 / 2.
    EXPECT_DOUBLE_EQ(TVector(3, 4).DotProduct({2, -1}), 2.0);
    EXPECT_DOUBLE_EQ(TVector(2, 3).CalcSlope(), 1.5);
}

TEST_F(SlideUtilitiesTest, LinesKeepTheirLengthUntilMeasured) {
    // The end point is the start plus the vector, (10 + 3, 20 + 4), and is set at once; the length
    // stays 0 until CalcLength is called.
    auto l = TLine::CreateFromVector(10, 20, TVector(3, 4));
    EXPECT_DOUBLE_EQ(l->ex, 13);
    EXPECT_DOUBLE_EQ(l->ey, 24);
    EXPECT_DOUBLE_EQ(l->length, 0);
    l->CalcLength();
    EXPECT_DOUBLE_EQ(l->length, 5);
    // Moves the line to start at (1, 1) and end at (7, 9). The stored length is still that of the
    // old line, so a caller that needs it must call CalcLength again.
    l->SetFromVector(TVector(6, 8), 1, 1);
    EXPECT_DOUBLE_EQ(l->length, 5) << "not measured again";
    EXPECT_DOUBLE_EQ(l->ex, 7);
    l->CalcLength();
    EXPECT_DOUBLE_EQ(l->length, 10);
    // The slope comes from the line's extent, 8 down for 6 across.
    EXPECT_DOUBLE_EQ(l->CalcSlope(), 8.0 / 6.0);
    const auto v = l->GetVector();
    EXPECT_DOUBLE_EQ(v->x, 6);

    // Drawn with the end pixel, or one short of it; in its colour, white after.
    l = TLine::Create(0, 0, 10, 0);
    l->Color = TColor::Create(200, 0, 0, 1);
    for (int last : {1, 0}) {
        renderer().clearRecords();
        l->Draw(last);
        ASSERT_EQ(renderer().records().size(), 1u);
        EXPECT_FLOAT_EQ(renderer().records()[0].w, last ? 10.0f : 9.0f);
        EXPECT_EQ(renderer().records()[0].state.r, 200);
        // The colour belongs to the renderer's shared state, so it must be white again after the
        // line or the next thing drawn would be tinted.
        EXPECT_EQ(renderer().state().r, 255);
    }
}

// The ticks (Delta 1) at which a slide reports its end, and the effect it is in.
TEST_F(SlideUtilitiesTest, ASlideGoesThroughTheEffectsItHas) {
    // One slide with up to three effects. The ends are the ticks on which Manage reports that the
    // slide is over; the effect lengths tell which effect is current, as the three differ in
    // length within a case.
    struct Case {
        const char* what;
        int in, hold, out; // ticks, 0 for none
        std::vector<int> ends;
        std::vector<int> effectAt; // the effect's length at ticks 1, 51, 101, ...
    };
    // A slide managed on past its end runs its last effect again. With 50 in and 30 out it first
    // ends on tick 80 and then every 30 ticks, on 110 and 140; with all three the first end is 50
    // + 100 + 30 = 180.
    const Case cases[] = {
        {"hold only", 0, 100, 0, {100, 200, 300}, {100, 100, 100, 100, 100, 100}},
        {"in and out", 50, 0, 30, {80, 110, 140}, {50, 30, 30, 30, 30, 30}},
        {"all three", 50, 100, 30, {180, 210, 240}, {50, 100, 100, 30, 30, 30}},
        {"in only", 60, 0, 0, {60, 120, 180, 240, 300}, {60, 60, 60, 60, 60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto effect = [](int ticks) {
            // A stage of 0 ticks is passed as no effect at all, which the slide skips.
            return ticks ? TTransitionEffect::Create(EFFECT_PLAIN, Ms(ticks)) : nullptr;
        };
        TSlidePtr s = TSlide::Create("", 0, 1, effect(c.in), effect(c.hold), effect(c.out));
        std::vector<int> ends, lengths;
        for (int t = 1; t <= 300; ++t) {
            // Sampled before the tick is managed: at tick 51 exactly 50 ticks have run, so a 50
            // tick effect has just given way to the next.
            if ((t - 1) % 50 == 0) lengths.push_back(s->CurrentEffect->Length);
            if (s->Manage()) ends.push_back(t);
        }
        // The table lists only the first few ends, so the later ones are cut off. Taking the
        // smaller size keeps resize from padding a list that is too short with zeros.
        ends.resize(std::min(ends.size(), c.ends.size()));
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(lengths, c.effectAt);
    }
}

TEST_F(SlideUtilitiesTest, AShowMovesOnASlideAtATimeAndStopsOnTheLast) {
    auto show = TSlideShow::Create();
    for (int i = 0; i < 3; ++i)
        show->AddSlide("", 0, 1, nullptr, TTransitionEffect::Create(EFFECT_PLAIN, Ms(100)), nullptr);
    std::vector<std::pair<int, int>> events;
    // Manage gives 0 on an ordinary tick, 2 when the show moves to the next slide and 1 when the
    // last slide ends. The 100 ticks after tick 300 check that a finished show reports nothing
    // more.
    for (int t = 1; t <= 400; ++t)
        if (const int r = show->Manage(); r != 0) events.emplace_back(t, r);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{100, 2}, {200, 2}, {300, 1}}));
    EXPECT_EQ(show->Finished, 1);
    // The index stays on the last slide and does not run past the end of the list.
    EXPECT_EQ(show->CurrentSlide, 2);
    EXPECT_EQ(show->Slides[2]->LastSlide, show->Slides[1]);
    EXPECT_EQ(show->Slides[0]->LastSlide, nullptr);
    renderer().clearRecords();
    // A finished show draws nothing and says so, as does an empty one below.
    EXPECT_FALSE(show->Draw());
    EXPECT_TRUE(renderer().records().empty());

    auto empty = TSlideShow::Create();
    EXPECT_EQ(empty->Manage(), 0);
    EXPECT_FALSE(empty->Draw());
}

TEST_F(SlideUtilitiesTest, TheLetterBoxDrawsBarsAboveAndBelow) {
    struct Case {
        int height;
        std::vector<std::pair<float, float>> bars; // y and height
    };
    // The bars share what the height leaves of 600: (600 - 400) / 2 = 100 each, the lower at y
    // 500. With 599 the half is cut to 0, so two bars of no height are still drawn, at 0 and 600.
    // A height of 0 means no letter box.
    for (const Case& c : {Case{400, {{0, 100}, {500, 100}}}, Case{0, {}}, Case{599, {{0, 0}, {600, 0}}}}) {
        auto show = TSlideShow::Create();
        show->AddSlide("", 0, 1, nullptr, TTransitionEffect::Create(EFFECT_PLAIN, 500), nullptr);
        show->LetterBoxHeight = c.height;
        renderer().clearRecords();
        EXPECT_TRUE(show->Draw());
        std::vector<std::pair<float, float>> bars;
        for (const plat::DrawRecord& r : renderer().records())
            if (r.kind == plat::DrawRecord::Rect) {
                bars.emplace_back(r.y, r.h);
                EXPECT_EQ(r.state.r, 0);
                EXPECT_FLOAT_EQ(r.w, 800.0f);
            }
        EXPECT_EQ(bars, c.bars) << "letter box " << c.height;
        // The bars are black, and the draw colour must be white again once the show is drawn.
        EXPECT_EQ(renderer().state().r, 255);
    }
}

TEST_F(SlideUtilitiesTest, FadesDimAndMasksGrowThroughTheEffect) {
    struct Case {
        const char* what;
        int type;
        bool mask;
        int maskAndFade;
        // A quarter through, a fade in is still 1 - 0.25 = 0.75 dim, and a fade out 0.25. A mask
        // takes the place of the dim unless the effect asks for both.
        float dim;       // alpha of the full-screen dim a quarter through; -1 for none
        // From size 1 to 3, a quarter of the way is 1 + 2 * 0.25 = 1.5. Under a plain effect the
        // mask does not grow and has its end size, 3.
        float maskScale; // scale of the mask; 0 for none
    };
    const Case cases[] = {
        {"fade in", EFFECT_FADE_IN, false, 0, 0.75f, 0},
        {"fade out", EFFECT_FADE_OUT, false, 0, 0.25f, 0},
        {"fade in behind a mask", EFFECT_FADE_IN, true, 0, -1, 1.5f},
        {"fade in behind a mask, dimmed", EFFECT_FADE_IN, true, 1, 0.75f, 1.5f},
        {"plain with a mask", EFFECT_PLAIN, true, 0, -1, 3.0f},
        {"plain", EFFECT_PLAIN, false, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = TTransitionEffect::Create(c.type, Ms(100));
        if (c.mask) e->MaskImage = MakeImage(10, 10);
        e->MaskStartSize = 1.0f;
        e->MaskEndSize = 3.0f;
        e->MaskAndFade = c.maskAndFade;
        TSlidePtr s = TSlide::Create("", 0, 1, e, nullptr, nullptr);
        for (int t = 0; t < 25; ++t)
            s->Manage();
        renderer().clearRecords();
        s->Draw();
        // These starting values are the table's marks for "none", so a case in which nothing is
        // drawn matches without a special check.
        float dim = -1, maskScale = 0;
        for (const plat::DrawRecord& r : renderer().records()) {
            // A dim is told from other rectangles by its width, that of the whole screen.
            if (r.kind == plat::DrawRecord::Rect && r.w == 800.0f) dim = r.state.alpha;
            if (r.kind == plat::DrawRecord::ImageFrame) maskScale = r.state.scaleX;
        }
        EXPECT_NEAR(dim, c.dim, 1e-5);
        EXPECT_NEAR(maskScale, c.maskScale, 1e-5);
    }
}

// The first slide holds for 10 ticks, then the second fades in over it for 100. Half way through,
// both must be drawn, the old one opaque beneath and the new one at alpha 0.5.
TEST_F(SlideUtilitiesTest, ACrossFadeShowsTheSlideBeforeBeneathTheNewOne) {
    auto show = TSlideShow::Create();
    auto hold = TTransitionEffect::Create(EFFECT_PLAIN, Ms(10));
    hold->ScrollSpeedX = 1.0f;
    auto cross = TTransitionEffect::Create(EFFECT_CROSS_FADE, Ms(100));
    cross->ZoomSpeed = 0.01f;
    TSlidePtr first = show->AddSlide("", 0, 1, nullptr, hold, nullptr);
    first->Image = MakeImage(20, 20);
    TSlidePtr second = show->AddSlide("", 0, 1, cross, nullptr, nullptr);
    second->Image = MakeImage(30, 30);
    for (int t = 0; t < 10; ++t)
        show->Manage();
    ASSERT_EQ(show->CurrentSlide, 1);
    // Taken once the second slide is current, so the 50 pixels moved below all fall within the
    // cross-fade. A positive scroll speed moves the picture to the left.
    const float firstX = first->x;
    for (int t = 0; t < 50; ++t)
        show->Manage();
    EXPECT_FLOAT_EQ(first->x, firstX - 50.0f) << "the slide beneath moves by its own effect";
    // 50 ticks of 0.01 added to a scale of 1.
    EXPECT_NEAR(second->scale, 1.5f, 1e-4);
    renderer().clearRecords();
    show->Draw();
    // The pictures differ in width, 20 and 30, so the width tells which slide a record came from
    // and the vector's order is the drawing order.
    std::vector<std::pair<int, float>> drawn; // width and alpha
    for (const plat::DrawRecord& r : renderer().records())
        if (r.kind == plat::DrawRecord::ImageFrame) drawn.emplace_back(r.image->width(), r.state.alpha);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], (std::pair<int, float>{20, 1.0f}));
    EXPECT_EQ(drawn[1].first, 30);
    EXPECT_NEAR(drawn[1].second, 0.5f, 1e-5);

    // Callbacks: a slide held still by its owner does not move.
    second->UserManage = [](TSlide&) { return 0; };
    // The owner's function returned 0, which keeps the slide's own movement from running; the next
    // tick would otherwise add 0.01 to the scale.
    const float scale = second->scale;
    show->Manage();
    EXPECT_FLOAT_EQ(second->scale, scale);
}

TEST_F(SlideUtilitiesTest, ACrossFadeOfTwoPicturesRisesToOpaque) {
    auto c = TCrossFade::Create(MakeImage(10, 10), MakeImage(12, 12), Ms(40));
    c->SetImage2Coords(5, 6);
    // Draws anew with cleared records, so that the checks after each call can read this one draw:
    // the first picture is the front record and the second the back one.
    auto secondAlpha = [&] {
        renderer().clearRecords();
        c->Draw();
        return renderer().records().back().state.alpha;
    };
    EXPECT_FLOAT_EQ(secondAlpha(), 0.0f);
    EXPECT_EQ(renderer().records().front().state.blend, plat::Blend::Solid);
    for (int t = 0; t < 10; ++t)
        c->Manage();
    EXPECT_FLOAT_EQ(secondAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(renderer().records().back().x, 5.0f);
    // 10 + 40 = 50 ticks run past the length of 40, so the alpha has to stop at 1 and not climb to
    // 1.25.
    for (int t = 0; t < 40; ++t)
        c->Manage();
    EXPECT_FLOAT_EQ(secondAlpha(), 1.0f) << "and stays so";
    EXPECT_FLOAT_EQ(renderer().state().alpha, 1.0f);
}

TEST_F(SlideUtilitiesTest, ACaptionMovesAlongItsLines) {
    TSlideLineList list;
    TSlideLine* line = list.Add("Cured!", 0, 100, 200, 100, Ms(100));
    // Adds a second stretch, from (200, 100) to (200, 300) in 50 ticks, which begins where the
    // first one ends.
    line->AddPhaseSpecial(200, 100, 200, 300, Ms(50));
    EXPECT_FLOAT_EQ(line->GetX(), 200.0f) << "before the start: the end of the last phase";
    EXPECT_FLOAT_EQ(line->GetY(), 300.0f);
    list.Start();
    struct Step {
        int ticks;
        float x, y;
    };
    // The steps follow on from each other: after 25 ticks a quarter of the first line, 200 / 4 =
    // 50; after 100 its end; after 125 half of the second line; after 150 the end of the caption.
    for (const Step& s : {Step{25, 50, 100}, Step{75, 200, 100}, Step{25, 200, 200}, Step{25, 200, 300}}) {
        for (int t = 0; t < s.ticks; ++t)
            list.Manage();
        EXPECT_NEAR(line->GetX(), s.x, 1e-3);
        EXPECT_NEAR(line->GetY(), s.y, 1e-3);
    }
    EXPECT_EQ(line->Active, 0);
    // One colour for every line of the list.
    list.Color->Set(10, 20, 30, 1);
    renderer().clearRecords();
    list.Draw();
    ASSERT_FALSE(renderer().records().empty());
    EXPECT_EQ(renderer().records()[0].text, "Cured!");
    EXPECT_EQ(renderer().records()[0].state.r, 10);
    EXPECT_EQ(renderer().state().r, 255);
    // The phase tables end where the animation's do.
    for (int i = 0; i < 60; ++i)
        line->AddPhaseSpecial(1, 2, 3, 4, 10);
    EXPECT_EQ(line->TotalPhases, TAnimation::MAX_PHASES);
}

TEST_F(SlideUtilitiesTest, AnExplosionShowsEachFrameOnceAndLeavesItsList) {
    TExplosionList list;
    auto e = list.AddNew(10, 20, MakeImage(8, 8, 4));
    // A second, shorter explosion leaves the list on tick 4; the first must go on undisturbed to
    // tick 8.
    list.AddNew(0, 0, MakeImage(8, 8, 4))->StartAnim(Ms(4), 4);
    e->StartAnim(Ms(8), 4);
    e->dx = 1.0f;
    std::vector<int> frames;
    for (int t = 0; t < 12 && list.Count() > 0; ++t) {
        // Drawn before it is managed, so the frame of the first tick is seen too. 4 frames over 8
        // ticks give each frame 2 ticks.
        renderer().clearRecords();
        e->Draw();
        if (!renderer().records().empty()) frames.push_back(renderer().records()[0].frame);
        list.Manage();
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(list.Count(), 0);
    // The test still holds the explosion, so its link to the list must be cleared when it leaves,
    // or it would point to a list that no longer knows it.
    EXPECT_EQ(e->Explosions, nullptr);
    // 8 ticks of 1 from x 10.
    EXPECT_FLOAT_EQ(e->x, 18.0f);
}

TEST_F(SlideUtilitiesTest, AGameObjectLeavesItsListOffTheScreen) {
    TGameObjectList list;
    auto staying = list.AddNew(100, 100, MakeImage(10, 10));
    auto leaving = list.AddNew(795, 100, MakeImage(10, 10));
    leaving->dx = 3.0f;
    // The first move takes the object to 798, still on the 800 wide screen; the second takes it to
    // 801 and out of the list.
    list.Move();
    EXPECT_EQ(list.Count(), 2);
    list.Move();
    EXPECT_EQ(list.Count(), 1) << "past the right edge";
    EXPECT_EQ(list.All()[0], staying);
    plat::CollisionLayers layers;
    list.Collide(layers);
    // The point lies inside the 10 by 10 object at (100, 100), the only one left to be entered in
    // the layers.
    EXPECT_EQ(layers.collideRect(105, 105, 1, 1, 1u), std::vector<int>{0});
    list.Kill();
    EXPECT_EQ(list.Count(), 0);
    // Kill also clears the link to the list in an object that the test keeps alive.
    EXPECT_EQ(staying->GameObjects, nullptr);
}

TEST_F(SlideUtilitiesTest, ACopiedEffectLooksTheSame) {
    // 333 ms at 5 ms a tick are 66.6 ticks, and the fraction is dropped.
    auto e = TTransitionEffect::Create(EFFECT_FADE_OUT, 333);
    EXPECT_EQ(e->Length, 66) << "ticks, truncated";
    e->ScrollSpeedX = 1;
    e->ZoomSpeed = 0.5f;
    e->MaskImage = MakeImage(4, 4);
    e->MaskAndFade = 1;
    auto copy = e->CreateCopy();
    EXPECT_NE(copy, e);
    EXPECT_EQ(copy->EffectType, EFFECT_FADE_OUT);
    EXPECT_EQ(copy->Length, 66);
    EXPECT_FLOAT_EQ(copy->ZoomSpeed, 0.5f);
    EXPECT_EQ(copy->MaskAndFade, 1);
    // The copy is an object of its own but points to the same mask picture, so a change to that
    // picture shows in both effects.
    EXPECT_EQ(copy->MaskImage, e->MaskImage) << "shared";
}

} // namespace
