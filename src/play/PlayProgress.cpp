/*
 * Hands level play the installed progress, or a plain fallback while none is set.
 */
#include "play/PlayProgress.h"

#include "play/InstructionsScreen.h"

namespace {
IPlayProgress* installed = nullptr;
} // namespace

TPlainPlayProgress& PlainPlayProgress() {
    static TPlainPlayProgress plain;
    return plain;
}

TScreen* IPlayProgress::InstructionsScreen() {
    // Without the :: the name would mean this method.
    return ::InstructionsScreen;
}

IPlayProgress& PlayProgress() {
    return installed ? *installed : PlainPlayProgress();
}

// Not owned: the object must stay alive while installed.
void SetPlayProgress(IPlayProgress* progress) {
    installed = progress;
}
