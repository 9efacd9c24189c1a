// Gives every test program the folders of this build and a silent audio driver,
// whether it runs under CTest or by hand.
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("FERROWNIB_SOURCE_DIR", FERROWNIB_TEST_SOURCE_DIR, 0);
        setenv("FERROWNIB_BUILD_DIR", FERROWNIB_TEST_BUILD_DIR, 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};
const TestEnvironment kEnvironment;
} // namespace
