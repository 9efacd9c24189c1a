#pragma once
// What the office's tests share: its pictures that the data set does not hold yet.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ImageSupport.h"

namespace flowtest {

// The office's pictures that the data set does not hold yet stand in as plain boxes of
// the sizes the manifest gives, so that the office's rules can be tested before its art.
inline void StandInOfficePictures(const std::filesystem::path& data) {
    std::ifstream list(std::filesystem::path(FERROWNIB_TEST_SOURCE_DIR) / "data/manifest/pictures.txt");
    std::string line;
    while (std::getline(list, line)) {
        std::vector<std::string> fields;
        std::stringstream s(line);
        for (std::string f; std::getline(s, f, '|');) {
            const auto a = f.find_first_not_of(' '), b = f.find_last_not_of(' ');
            fields.push_back(a == std::string::npos ? "" : f.substr(a, b - a + 1));
        }
        if (fields.size() < 3) continue;
        const std::string& path = fields[0];
        // (The call-outs are the intro's, made with it: they never stand in.)
        const bool office = path.rfind("graphics/office/", 0) == 0;
        if (!office || std::filesystem::exists(data / path)) continue;
        int w = 40, h = 40, n = 1;
        if (std::sscanf(fields[2].c_str(), "strip %dx%dx%d", &w, &h, &n) != 3) n = 1;
        testsupport::WriteSolidPng(data / path, w * n, h, 0x808080ffu);
    }
}

} // namespace flowtest
