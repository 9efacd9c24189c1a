// The backend the program runs on.
#include <cstdio>
#include <cstdlib>

#include "platform/Backend.h"

namespace plat {

namespace {
std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> b;
    return b;
}
} // namespace

Backend& backend() {
    if (!current()) {
        // A start-up fault, not a player's: there is nothing sensible to draw on.
        std::fputs("Ferrow Nib: no platform backend was set up\n", stderr);
        std::abort();
    }
    return *current();
}

bool hasBackend() {
    return current() != nullptr;
}

void setBackend(std::unique_ptr<Backend> b) {
    // Release the old backend before taking the new one, so only one is ever in use.
    current().reset();
    current() = std::move(b);
}

} // namespace plat
