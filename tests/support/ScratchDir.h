#pragma once
// The one scratch folder of the tests: private, made fresh, removed with everything in
// it when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testsupport {

class TScratchDir {
  public:
    TScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fn-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // The folder with a trailing "/", as the game's paths are kept.
    std::string folder() const { return path_.string() + "/"; }
    // The path of `name` in the folder.
    std::string operator/(const std::string& name) const { return folder() + name; }
    // Writes `text` to `relative` in the folder, making its folders; returns its path.
    std::string write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
        return file.string();
    }

  private:
    std::filesystem::path path_;
};

} // namespace testsupport
