// One libFuzzer program: FERROWNIB_FUZZ_TARGET names its entry (see FuzzEntries.cpp).
#include <cstdlib>

#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Entry entry = fuzz::FindEntry(FERROWNIB_FUZZ_TARGET);
    if (!entry) std::abort();
    entry(data, size);
    return 0;
}
