#pragma once
// Shared helpers of the settings, text and font tests: a private temporary folder,
// file helpers and a guard that turns fatal reports into exceptions.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/ErrorReport.h"
#include "platform/System.h"

namespace texttest {

// A folder of its own under the system's temporary folder, removed afterwards.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fn-text-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern + "/";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

  private:
    std::string path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// A fatal report ends the process; under this guard it throws instead, carrying
// the exit code, and notices go to stderr instead of a box.
struct FatalReport : std::runtime_error {
    explicit FatalReport(int c) : std::runtime_error("fatal report"), code(c) {}
    int code;
};

class ReportGuard {
  public:
    // The error log goes to `logFolder` instead of the working folder.
    explicit ReportGuard(const std::string& logFolder) {
        saved_ = ExitProcessHandler;
        savedBox_ = ErrorBoxEnabled;
        savedLog_ = ErrorLogFolder();
        SetErrorLogFolder(logFolder);
        ErrorBoxEnabled = 1;
        ExitProcessHandler = [](int code) { throw FatalReport(code); };
        plat::setNoticesToStderr(true);
    }
    ~ReportGuard() {
        ExitProcessHandler = saved_;
        ErrorBoxEnabled = savedBox_;
        SetErrorLogFolder(savedLog_);
    }

  private:
    std::function<void(int)> saved_;
    int savedBox_;
    std::string savedLog_;
};

} // namespace texttest
