// The player's seams: none.
#include "app/DevSeams.h"

#include <cstring>

// With no value for any variable, Set and Is answer false.
const char* TDevSeams::Value(DevVar) const {
    return nullptr;
}

std::string TDevSeams::Name(DevVar) const {
    return {};
}

void TDevSeams::Line(const std::string&) {}

void TDevSeams::StartLoading(const std::function<void(bool withIntro)>& start) {
    start(true);
}

void TDevSeams::LevelMoment(TScreen&, DevLevelMoment) {}

bool TDevSeams::Set(DevVar var) const {
    const char* v = Value(var);
    // An empty value counts as not set.
    return v != nullptr && *v != '\0';
}

bool TDevSeams::Is(DevVar var, const char* text) const {
    const char* v = Value(var);
    return v != nullptr && std::strcmp(v, text) == 0;
}

namespace {
std::unique_ptr<TDevSeams>& installed() {
    // Built on first use, so callers during static initialisation find it ready.
    static std::unique_ptr<TDevSeams> seams = std::make_unique<TDevSeams>();
    return seams;
}
} // namespace

TDevSeams& DevSeams() {
    return *installed();
}

void InstallDevSeams(std::unique_ptr<TDevSeams> seams) {
    // Null brings the defaults back, so DevSeams always has an object to return; references
    // obtained earlier become invalid.
    installed() = seams ? std::move(seams) : std::make_unique<TDevSeams>();
}
