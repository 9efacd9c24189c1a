#pragma once
// The entry of every fuzz target: one reader of a file that a player or a download can
// change, fed the bytes of a whole file. The libFuzzer programs and the regression test
// of the unit tests call the same functions, so a crash found once stays found.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name; // also the folder of its corpus and its regressions
    Entry entry;
};

// Every target, in a fixed order.
const std::vector<Target>& Targets();
// The target of that name, or null.
Entry FindEntry(const std::string& name);

} // namespace fuzz
