// Colours set the drawing state; boxes need a colour to draw.
#include "SpineFixture.h"

#include "app/Box.h"
#include "app/Color.h"

namespace {

// Checks what colours and boxes do to the renderer: each test calls them, then reads the
// renderer's current state or, with recording on, the list of draws it was sent.
TEST_F(SpineTest, ColourAppliesAndRestores) {
    plat::Renderer& r = hb->renderer();
    TColorPtr c = TColor::Create(10, 20, 30, 0.5f);
    c->Apply();
    EXPECT_EQ(r.state().g, 20);
    EXPECT_FLOAT_EQ(r.state().alpha, 0.5f);

    r.setAlpha(0.3f);
    c->ApplyNoAlpha();
    EXPECT_FLOAT_EQ(r.state().alpha, 0.3f);
    EXPECT_EQ(r.state().b, 30);

    // Green goes in as -4 and is expected back as 255. Clamping each part to its nearest bound
    // would give 0, so this tells Restore apart from Apply with clamped values.
    TColor odd(999, -4, 7, 3.0f);
    odd.Restore();
    EXPECT_EQ(r.state().r, 255);
    EXPECT_EQ(r.state().g, 255);
    EXPECT_FLOAT_EQ(r.state().alpha, 1.0f);
}

TEST_F(SpineTest, BoxWithoutColourDrawsNothing) {
    plat::Renderer& r = hb->renderer();
    r.setRecording(true);
    TBox bare;
    bare.Init(1, 2, 3, 4, nullptr);
    bare.Draw();
    EXPECT_TRUE(r.records().empty());

    auto box = TBox::Create(5, 6, 70, 80, TColor::Create(1, 2, 3, 0.25f));
    box->Draw();
    ASSERT_EQ(r.records().size(), 1u);
    EXPECT_EQ(r.records()[0].kind, plat::DrawRecord::Rect);
    EXPECT_FLOAT_EQ(r.records()[0].w, 70);
    EXPECT_EQ(r.records()[0].state.r, 1);
    EXPECT_FLOAT_EQ(r.state().alpha, 1.0f) << "white at alpha 1 afterwards";
    EXPECT_EQ(r.state().b, 255);
    r.setRecording(false);
}

} // namespace
