#pragma once
// The widgets' tests: a fresh game on the headless backend (the shared audio fixture),
// picture and sound folders in a scratch folder, pictures written as plain PNG blocks,
// and the tick's input filled by hand.
#include <filesystem>
#include <string>
#include <vector>

#include "app/AudioTestSupport.h"
#include "platform/Image.h"
#include "support/ImageSupport.h"
#include "support/InputSupport.h"
#include "ui/InputSnapshot.h"

using testsupport::WriteSolidPng;

// The images drawn since recording started.
inline std::vector<const plat::DrawRecord*> ImagesDrawn() {
    std::vector<const plat::DrawRecord*> out;
    for (const plat::DrawRecord& r : plat::backend().renderer().records())
        if (r.kind == plat::DrawRecord::ImageFrame || r.kind == plat::DrawRecord::ImageRect)
            out.push_back(&r);
    return out;
}

// The texts drawn since recording started, shadows included.
inline std::vector<std::string> TextsDrawn() {
    std::vector<std::string> out;
    for (const plat::DrawRecord& r : plat::backend().renderer().records())
        if (r.kind == plat::DrawRecord::Text) out.push_back(r.text);
    return out;
}

class WidgetTest : public AudioTest {
  protected:
    void ResetGame() override {
        AudioTest::ResetGame();
        gfx = scratch / "graphics";
        menus = scratch / "menus";
        Game.ImagePath = gfx.string() + "/";
        Game.MenuPath = menus.string() + "/";
        Game.SoundPath = (scratch / "sound").string() + "/";
        Game.Audio.ChannelsCreate(16);
    }

    // A tick's input with the pointer at (x, y) and, optionally, button 1 pressed.
    static TInputSnapshot Pointer(float x, float y, bool press = false, bool held = false) {
        return testsupport::PointerAt(x, y, press, held);
    }
    static TInputSnapshot Keys(std::initializer_list<int> hits) { return testsupport::KeysHit(hits); }
    static TInputSnapshot Typed(std::initializer_list<int> chars) { return testsupport::TypedChars(chars); }

    std::filesystem::path gfx, menus;
};
