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
#include "support/ReportSupport.h"
#include "support/ScratchDir.h"

namespace texttest {

// The shared scratch folder and report catcher, under the text tests' names.
using TempDir = testsupport::TScratchDir;
using FatalReport = testsupport::TProcessExit;
using ReportGuard = testsupport::TReportGuard;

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

} // namespace texttest
