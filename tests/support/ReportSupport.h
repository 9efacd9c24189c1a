#pragma once
// The one catcher of fatal reports of the tests: a report that would end the program
// throws TProcessExit instead, and the guard keeps every report in an error log the
// test can read.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/ErrorReport.h"
#include "platform/System.h"
#include "support/ScratchDir.h"

namespace testsupport {

// What a fatal or ending report would have done: end the program with `code`.
struct TProcessExit : std::runtime_error {
    explicit TProcessExit(int c) : std::runtime_error("exit " + std::to_string(c)), code(c) {}
    int code;
};

// The exit handler of the tests: throws TProcessExit.
[[noreturn]] inline void ThrowProcessExit(int code) {
    throw TProcessExit(code);
}

// While it lives, fatal reports throw TProcessExit, a report's box stays shut and notices go
// to stderr; every report is kept in the error log of `logFolder` (a scratch folder of its
// own when none is given). The handler, the box and the log folder are put back at the end.
class TReportGuard {
  public:
    TReportGuard() : TReportGuard(std::nullopt) {}
    explicit TReportGuard(const std::string& logFolder)
        : TReportGuard(std::optional<std::string>(logFolder)) {}
    ~TReportGuard() {
        ExitProcessHandler = savedHandler_;
        ErrorBoxEnabled = savedBox_;
        SetErrorLogFolder(savedLog_);
    }
    TReportGuard(const TReportGuard&) = delete;
    TReportGuard& operator=(const TReportGuard&) = delete;

    // The last report's message ("" when nothing was reported).
    std::string LastMessage() const {
        std::ifstream in(logFolder_ + "ErrorLog.txt", std::ios::binary);
        if (!in) return "";
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        // The log appends: the last entry begins at the last "Date: " line.
        const std::size_t last = text.rfind("\r\nDate: ");
        if (last != std::string::npos) text = text.substr(last + 2);
        // "Date: ...\r\nTime: ...\r\n" + message + "\r\n"
        for (int skip = 0; skip < 2; ++skip) {
            const std::size_t eol = text.find("\r\n");
            if (eol == std::string::npos) return text;
            text = text.substr(eol + 2);
        }
        if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") text.resize(text.size() - 2);
        return text;
    }
    bool Reported() const { return std::filesystem::exists(logFolder_ + "ErrorLog.txt"); }

  private:
    explicit TReportGuard(const std::optional<std::string>& logFolder) {
        if (!logFolder) ownLog_.emplace();
        logFolder_ = logFolder ? *logFolder : ownLog_->folder();
        savedHandler_ = ExitProcessHandler;
        savedBox_ = ErrorBoxEnabled;
        savedLog_ = ErrorLogFolder();
        SetErrorLogFolder(logFolder_);
        ErrorBoxEnabled = 1;
        ExitProcessHandler = ThrowProcessExit;
        plat::setNoticesToStderr(true);
    }

    std::optional<TScratchDir> ownLog_;
    std::string logFolder_;
    decltype(ExitProcessHandler) savedHandler_;
    decltype(ErrorBoxEnabled) savedBox_{};
    std::string savedLog_;
};

} // namespace testsupport
