/*
 * Runs particles through their lists tick by tick and checks when they fade, move, call back and
 * leave. A particle made by a list is advanced by that list's Manage, which also lets go of
 * particles whose life has ended; the tests hold shared pointers, so they can still read a
 * particle after that. Drawing is checked through the records of the test renderer. Generators and
 * the global particle layers are tested at the end, with the same counting of ticks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "toolkit/Particle.h"
#include "toolkit/ParticleGeneratorList.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ParticleList.h"

using toolkit_test::MakeImage;
using toolkit_test::Ms;

namespace {

// Each test gets a new fixture object, and with it an empty list and an image of its own, so
// counts start at 0.
struct ParticleTest : toolkit_test::HeadlessTest {
    TParticleList list;
    TGameImagePtr img = MakeImage(8, 8, 1, true);
    // A still particle in the middle of the screen, with no fade and no life limit.
    TParticlePtr Still(bool addFirst = false) { return list.AddNew(400, 300, img, {.AddFirst = addFirst}); }
};

TEST_F(ParticleTest, FadeOutIsLinearAndEndsTheParticle) {
    auto p = list.AddNew(400, 300, img, {.FadeMs = Ms(100)});
    // Alpha is read after a Draw here and at the halfway point, where 50 of 100 ticks leave 0.5.
    p->Draw();
    EXPECT_FLOAT_EQ(p->Alpha, 1.0f);
    for (int t = 0; t < 50; ++t)
        list.Manage();
    p->Draw();
    EXPECT_NEAR(p->Alpha, 0.5f, 1e-5);
    for (int t = 0; t < 50; ++t)
        list.Manage();
    EXPECT_EQ(list.Count(), 0);

    auto stays = list.AddNew(400, 300, img, {.FadeMs = Ms(10)});
    // With KillOnFade cleared, the end of the fade no longer ends the particle: it stays in the
    // list at alpha 0, even 10 ticks after its fade ran out.
    stays->KillOnFade = 0;
    for (int t = 0; t < 20; ++t)
        list.Manage();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FLOAT_EQ(stays->Alpha, 0.0f);
}

TEST_F(ParticleTest, FadeInHoldThenFadeOut) {
    auto p = Still();
    // The ticks add up as 10 of fade in, 30 of hold and 30 of fade out: opaque from tick 10 to
    // tick 40, still listed after tick 69 and gone on tick 70.
    p->SetFade(Ms(10), Ms(30), Ms(30));
    EXPECT_FLOAT_EQ(p->Alpha, 0.0f);
    for (int t = 0; t < 5; ++t)
        list.Manage();
    p->Draw();
    EXPECT_NEAR(p->Alpha, 0.5f, 1e-5);
    for (int t = 0; t < 5; ++t)
        list.Manage();
    EXPECT_FLOAT_EQ(p->Alpha, 1.0f);
    for (int t = 0; t < 30; ++t)
        list.Manage();
    p->Draw();
    EXPECT_FLOAT_EQ(p->Alpha, 1.0f);
    for (int t = 0; t < 29; ++t)
        list.Manage();
    EXPECT_EQ(list.Count(), 1);
    list.Manage();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ParticleTest, DelayHidesAndHoldsThenStartsThePhases) {
    auto p = Still();
    // The particle's own dx differs from the phase's, so the position after the delay tells which
    // one moved it: 402 means the phase's 2 replaced the 1 and was not added to it.
    p->dx = 1;
    int finished = 0, phaseEnds = 0;
    p->DelayFinished = [&](TParticle&) { ++finished; };
    auto ph = p->AddPhase(Ms(10));
    ph->dx = 2;
    ph->UserFunction = [&](TParticle&) { ++phaseEnds; };
    p->SetDelay(Ms(20));
    for (int t = 0; t < 19; ++t) {
        list.Manage();
        ASSERT_EQ(p->Hidden, 1);
        ASSERT_FLOAT_EQ(p->x, 400.0f);
    }
    EXPECT_EQ(p->Draw(), 0);
    list.Manage();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(p->Hidden, 0);
    EXPECT_FLOAT_EQ(p->x, 402.0f); // the phase's motion from the first free tick
    // The phase has fewer than 10 ticks left, so 20 more run well past its end and would show a
    // second call of either function.
    for (int t = 0; t < 20; ++t)
        list.Manage();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(phaseEnds, 1);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ParticleTest, ThreePhasesCallEachFunctionAndEndAfterTheLast) {
    auto p = Still();
    std::string order;
    for (char c : std::string("abc")) {
        auto ph = p->AddPhase(Ms(3));
        // The letter is captured by value because the loop variable is gone when the phases end;
        // the string is shared by reference so that the calls line up in one order.
        ph->UserFunction = [&order, c](TParticle&) { order += c; };
    }
    p->StartPhases();
    // The phases end on ticks 3, 6 and 9, so 8 ticks give two letters and the ninth gives the last
    // one and removes the particle.
    for (int t = 0; t < 8; ++t)
        list.Manage();
    EXPECT_EQ(order, "ab");
    EXPECT_EQ(list.Count(), 1);
    list.Manage();
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(list.Count(), 0);
}

struct DestCase {
    float dx, dy;
    int destX, destY;
    int firstTick; // the first tick on which the destination counts as reached
};

// Both axes must have reached their target, each judged in its direction of travel. In the first
// case y passes 305 on tick 5, but x needs 10 ticks of 10 to get from 400 to 500, so the first hit
// is on tick 10.
TEST_F(ParticleTest, DestinationReachedFromEveryDirectionAndOnLaterTicks) {
    const DestCase cases[] = {
        {10, 1, 500, 305, 10},  // right and down: x >= 500 and y >= 305
        {10, -1, 500, 295, 10}, // right and up: y <= 295
        {-10, 0, 300, 300, 10}, // left, level: y <= 300 holds at once
        {0, 2, 400, 320, 10},   // straight down
    };
    for (const auto& c : cases) {
        TParticleList l;
        auto p = l.AddNew(400, 300, img, {.Dx = c.dx, .Dy = c.dy});
        p->DestX = c.destX;
        p->DestY = c.destY;
        std::vector<int> hits;
        int tick = 0;
        // The tick is captured by reference, so each hit notes the tick being managed at that
        // moment.
        p->DestinationReached = [&](TParticle&) { hits.push_back(tick); };
        for (tick = 1; tick <= 12; ++tick)
            l.Manage();
        ASSERT_FALSE(hits.empty()) << c.dx << "," << c.dy;
        EXPECT_EQ(hits.front(), c.firstTick) << c.dx << "," << c.dy;
        // The callback repeats on each tick after arrival: from tick 10 to tick 12 makes 3 hits.
        EXPECT_EQ(hits.size(), std::size_t(12 - c.firstTick + 1));
    }
}

TEST_F(ParticleTest, LeavingTheScreenKillsUnlessNoOutOfBounds) {
    auto p = list.AddNew(795, 300, img, {.Dx = 10});
    int killed = 0;
    p->UserKill = [&](TParticle&) { ++killed; };
    auto q = list.AddNew(795, 300, img, {.Dx = 10});
    q->NoOutOfBounds = 1;
    for (int t = 0; t < 3; ++t)
        list.Manage();
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0), q);
}

TEST_F(ParticleTest, ShrinkingToNothingKills) {
    // The scale goes from 0.1 to 0.05 to 0, so the second tick is the first with nothing left to
    // show.
    auto p = list.AddNew(400, 300, img, {.Scale = 0.1f, .ScaleSpeed = -0.05f});
    list.Manage();
    EXPECT_EQ(list.Count(), 1);
    list.Manage();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ParticleTest, ADoubleKillRunsTheEndOfLifeOnce) {
    // Life and fade both run out on the same tick: two kill paths, one effect.
    auto p = list.AddNew(400, 300, img, {.FadeMs = Ms(5), .LifeMs = Ms(5)});
    int killed = 0;
    p->UserKill = [&](TParticle&) { ++killed; };
    for (int t = 0; t < 10; ++t)
        list.Manage();
    EXPECT_EQ(killed, 1);
    // The list has already let go of the particle, but the test's pointer keeps it alive; killing
    // it again must not call UserKill a second time.
    p->Kill();
    EXPECT_EQ(killed, 1);
}

TEST_F(ParticleTest, CallbacksMayRemoveItselfItsSuccessorOrTheAttachedNextEntry) {
    auto a = Still();
    auto b = Still();
    auto c = Still();
    auto d = Still();
    int moved = 0;
    // b and d keep this plain counter, so a move after their removal would raise the count above
    // 2. The functions of a and c are replaced below.
    for (auto& p : {a, b, c, d}) {
        p->UserMove = [&moved](TParticle&) { ++moved; };
    }
    a->UserMove = [&](TParticle& self) {
        ++moved;
        self.Kill(); // itself
        b->Kill();   // its successor
    };
    c->AttachedParticle = d; // the attached particle is also c's successor
    c->UserMove = [&](TParticle& self) {
        ++moved;
        self.Kill();
    };
    list.Manage();
    EXPECT_EQ(moved, 2); // a and c; b and d were removed before their turn
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(d->Killed());
}

// The list's order, its count and reading by index must hold while particles come and go in the
// middle of walks and after the emptied entries are dropped; each kill must take out its own entry.
TEST_F(ParticleTest, OrderCountAndIndexHoldThroughKillsAndAdditionsDuringAWalk) {
    std::deque<int> order; // the expected drawing order, by Data1
    std::vector<TParticlePtr> all;
    // Adds to the list and to the expected order alike. Data1 is the particle's index in the
    // vector of all made, which lets kill find it by number.
    auto add = [&](int first) {
        auto p = Still(first != 0);
        p->Data1 = int(all.size());
        first ? order.push_front(p->Data1) : order.push_back(p->Data1);
        all.push_back(p);
        return p;
    };
    auto kill = [&](int id) {
        all[std::size_t(id)]->Kill();
        order.erase(std::find(order.begin(), order.end(), id));
    };
    // Compares the whole list with the expected order. An ASSERT inside the lambda leaves only the
    // lambda, so the test goes on after a failure. Index 0 is read again after the highest one to
    // cover a jump backwards, and the index just past the end must give null.
    auto expectOrder = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(list.Count(), int(order.size()));
        for (int i = 0; i < list.Count(); ++i)
            ASSERT_EQ(list.At(i)->Data1, order[std::size_t(i)]) << "at " << i;
        if (!order.empty()) {
            EXPECT_EQ(list.At(0)->Data1, order.front()); // back to the start
        }
        EXPECT_EQ(list.At(list.Count()), nullptr);
    };
    // Multiples of 3 go to the front, so the order becomes 21, 18, ... 3, 0, 1, 2, 4, 5, 7, 8 and
    // so on up to 23.
    for (int i = 0; i < 24; ++i)
        add(i % 3 == 0);
    expectOrder("made");

    std::vector<int> visited;
    for (auto& p : all)
        p->UserMove = [&visited](TParticle& self) { visited.push_back(self.Data1); };
    TParticlePtr early, late;
    // Particle 5 changes the list from inside the walk. By then 12, 0 and 4 have been visited,
    // while 8, 16 and 20 are still ahead and must be skipped.
    all[5]->UserMove = [&](TParticle& self) {
        visited.push_back(self.Data1);
        for (int id = 0; id < 24; id += 4)
            if (id != 5) kill(id); // some already walked, some still to come
        early = add(1);            // not reached by this walk
        late = add(0);             // reached at the end of it
        late->UserMove = [&visited](TParticle& me) { visited.push_back(me.Data1); };
    };
    // Copied before the walk, because the kills and additions made during it change the expected
    // order itself.
    std::vector<int> before(order.begin(), order.end());
    list.Manage();
    std::vector<int> expected;
    const auto at5 = std::find(before.begin(), before.end(), 5);
    // Up to and including 5 everyone has moved, even those 5 then kills; after it only those that
    // are not multiples of 4 do, and the late addition comes last.
    expected.assign(before.begin(), at5 + 1);
    for (auto it = at5 + 1; it != before.end(); ++it)
        if (*it % 4 != 0) expected.push_back(*it);
    expected.push_back(late->Data1);
    EXPECT_EQ(visited, expected);
    expectOrder("after the walk");

    // Most of them end: the emptied entries are dropped and the rest keep their order and entries.
    for (int id : std::vector<int>(order.begin(), order.end()))
        if (id % 3 != 1) kill(id);
    // Of the 20 left after the walk, 1, 7, 10, 13, 19, 22 and 25 remain.
    expectOrder("after most ended");
    TParticleList other;
    // Removing a particle from a list that does not hold it must fail and leave its own list
    // untouched. Inserting it into the other list then takes it out of the first.
    EXPECT_FALSE(other.Remove(all[1].get()));
    other.Insert(all[1], 0);
    // Erased by hand and not through kill, since the particle lives on in the other list.
    order.erase(std::find(order.begin(), order.end(), 1));
    expectOrder("after one moved to another list");
    EXPECT_EQ(other.Count(), 1);
    // Walks a copy, as kill erases from the order while the loop runs.
    for (int id : std::vector<int>(order.begin(), order.end()))
        kill(id);
    expectOrder("all ended");
}

TEST_F(ParticleTest, AddFirstDrawsUnderTheOthers) {
    auto top = Still();
    top->Data1 = 1;
    auto under = Still(1);
    under->Data1 = 2;
    EXPECT_EQ(list.At(0), under);
    renderer().clearRecords();
    list.Draw();
    ASSERT_EQ(renderer().records().size(), 2u);
}

TEST_F(ParticleTest, LightBlendIsDrawnAdditivelyAndPutBack) {
    auto p = list.AddNew(400, 300, img, {.LightBlend = true});
    renderer().setBlend(plat::Blend::Alpha);
    list.Draw();
    ASSERT_EQ(renderer().records().size(), 1u);
    EXPECT_EQ(renderer().records()[0].state.blend, plat::Blend::Light);
    // The additive blend is seen only in the record of the draw; the blend set before the list was
    // drawn must be back afterwards, or later drawing would inherit it.
    EXPECT_EQ(renderer().state().blend, plat::Blend::Alpha);
    EXPECT_FLOAT_EQ(renderer().state().alpha, 1.0f);
}

TEST_F(ParticleTest, GeneratorsEmitTheirQuantityAtTheInterval) {
    TParticleGeneratorList gens;
    std::vector<int> made;
    int tick = 0;
    auto make = [&](TParticleGenerator&) { made.push_back(tick); };
    // Add emits the first one at once, while the tick is still 0, so five at intervals of 10 end
    // on tick 40 and the generator leaves the list.
    gens.Add(0, 0, 5, float(Ms(10)), make);
    EXPECT_EQ(gens.Count(), 1u);
    for (tick = 1; tick <= 60; ++tick)
        gens.Manage();
    EXPECT_EQ(made, (std::vector<int>{0, 10, 20, 30, 40}));
    EXPECT_EQ(gens.Count(), 0u);

    made.clear();
    tick = 0;
    gens.Add(0, 0, 1, float(Ms(10)), make);
    // A quantity of 1 is used up inside Add itself, so no generator remains to be managed.
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(gens.Count(), 0u);
}

TEST_F(ParticleTest, LayersAreMadeAndFound) {
    CreateParticleLayers();
    ASSERT_NE(ParticleLayer(0), nullptr);
    EXPECT_EQ(ParticleLayer(7), ParticleLayer7.get());
    EXPECT_EQ(ParticleLayer(8), nullptr);
    // The layers are global, so the test takes them down itself; a lookup must then give null and
    // not an old layer.
    KillParticleLayers();
    EXPECT_EQ(ParticleLayer(3), nullptr);
}

} // namespace
