#pragma once
// Small readers shared by the data tests: the built data folder, 8-bit text lines with
// every CR dropped (as the game reads its text files), and the game's lenient integers.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fndata {

inline std::filesystem::path sourceDir() {
    const char* s = std::getenv("FERROWNIB_SOURCE_DIR");
    return s ? std::filesystem::path(s) : std::filesystem::path(".");
}

inline std::filesystem::path dataDir() {
    const char* s = std::getenv("FERROWNIB_BUILD_DIR");
    return (s ? std::filesystem::path(s) : std::filesystem::path(".")) / "Data";
}

inline bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    lines.clear();
    std::string line;
    while (std::getline(in, line)) {
        std::string clean;
        for (char c : line)
            if (c != '\r') clean += c;
        lines.push_back(clean);
    }
    return true;
}

// Leading blanks, an optional sign, decimal digits up to the first other character; no
// digits give 0.
inline int parseInt(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    long v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 100000000)
        v = v * 10 + (s[i++] - '0');
    return int(neg ? -v : v);
}

inline std::vector<std::string> splitOn(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The text after the first "=" of a line.
inline std::string valueOf(const std::string& line) {
    std::size_t at = line.find('=');
    return at == std::string::npos ? std::string() : line.substr(at + 1);
}

} // namespace fndata
