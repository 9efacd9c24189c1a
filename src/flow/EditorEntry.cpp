#include "flow/EditorEntry.h"

#include "app/Game.h"
#include "ui/InputSnapshot.h"

namespace {
TEditorMaker& maker() {
    static TEditorMaker m;
    return m;
}
constexpr int kE = 69, kLCtrl = 162, kRCtrl = 163;
} // namespace

void SetEditorMaker(TEditorMaker m) {
    maker() = std::move(m);
}

std::unique_ptr<TScreen> MakeEditorScreen(const TResources& resources) {
    return maker() ? maker()(resources) : nullptr;
}

bool OpenEditorOnCtrlE(TInputSnapshot& input, TScreen* editor) {
    // Ctrl held, or pressed in this very tick: a quick chord can come and go between two ticks.
    const bool ctrl = input.KeyDown(kLCtrl) || input.KeyDown(kRCtrl) || input.KeyHits[kLCtrl] > 0 ||
                      input.KeyHits[kRCtrl] > 0;
    if (editor == nullptr || Game.Fading() || !ctrl) return false;
    if (!input.KeyHit(kE)) return false;
    return Game.ChangeScreen(editor, {.FadeMusic = true});
}
