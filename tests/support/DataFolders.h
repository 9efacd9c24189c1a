#pragma once
// The one finder of the tests' folders and of the data set: the source and build folders
// (as support/TestEnvironment.cpp sets them), and the data set built in a build folder.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// The folder an environment variable names, else the working folder.
inline std::filesystem::path FolderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return std::filesystem::path(value ? value : ".");
}

// The source tree the tests were built from.
inline std::filesystem::path SourceDir() {
    return FolderFromEnvironment("FERROWNIB_SOURCE_DIR");
}

// The build folder the tests were built in.
inline std::filesystem::path BuildDir() {
    return FolderFromEnvironment("FERROWNIB_BUILD_DIR");
}

// The data set built in `build` ("<build>/Data"), or an empty path when it is not built there.
inline std::filesystem::path BuiltData(const std::filesystem::path& build = BuildDir()) {
    const std::filesystem::path data = build / "Data";
    std::error_code error;
    const bool built = std::filesystem::exists(data / "text/gametext.txt", error) &&
                       std::filesystem::exists(data / "levels/All Diseases.csv", error);
    return built ? data : std::filesystem::path();
}

// The folder that holds the built data set, as the game's data prefix ("<build>/"), or ""
// when the data set is not built (tests that need it skip).
inline std::string BuiltDataPrefix() {
    return BuiltData().empty() ? "" : BuildDir().string() + "/";
}

// The built data set's prefix when there is one, else the source tree's, whose data folder
// names differ only in letter case (which the game's file lookup ignores).
inline std::string LevelDataPrefix() {
    const std::string built = BuiltDataPrefix();
    return built.empty() ? SourceDir().string() + "/" : built;
}

} // namespace testsupport
