#include "play/PlayProgress.h"

namespace {
IPlayProgress* installed = nullptr;
} // namespace

TPlainPlayProgress& PlainPlayProgress() {
    static TPlainPlayProgress plain;
    return plain;
}

IPlayProgress& PlayProgress() {
    return installed ? *installed : PlainPlayProgress();
}

void SetPlayProgress(IPlayProgress* progress) {
    installed = progress;
}
