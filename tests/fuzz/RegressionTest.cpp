// Every input kept in tests/fuzz/regressions/<target>/ (the crashes the fuzzers found)
// and every seed in tests/fuzz/corpus/<target>/ goes through the same entry as in the
// fuzzer. Under the sanitizer build a fault of old comes back as a failure here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzEntries.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int runFolder(const fuzz::Target& target, const char* kind) {
    const fs::path folder = fs::path(FERROWNIB_TEST_SOURCE_DIR) / "tests/fuzz" / kind / target.name;
    int count = 0;
    if (!fs::is_directory(folder)) return count;
    for (const auto& file : fs::directory_iterator(folder)) {
        if (!file.is_regular_file() || file.path().filename().string()[0] == '.') continue;
        SCOPED_TRACE(file.path().string());
        const std::vector<std::uint8_t> bytes = slurp(file.path());
        target.entry(bytes.data(), bytes.size());
        ++count;
    }
    return count;
}

class FuzzInputs : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzInputs, RegressionsAndSeedsRunThroughTheReader) {
    runFolder(GetParam(), "regressions");
    EXPECT_GT(runFolder(GetParam(), "corpus"), 0) << "every target has seeds from the game's data";
}

INSTANTIATE_TEST_SUITE_P(All, FuzzInputs, ::testing::ValuesIn(fuzz::Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

// The faults the readers had before the fuzzers ran, kept as inputs of their targets.
TEST(FuzzInputs, EveryTargetHasItsFolders) {
    for (const fuzz::Target& t : fuzz::Targets())
        EXPECT_TRUE(fs::is_directory(fs::path(FERROWNIB_TEST_SOURCE_DIR) / "tests/fuzz/corpus" / t.name))
            << t.name;
}

} // namespace
