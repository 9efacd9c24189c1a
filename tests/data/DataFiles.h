#pragma once
// Small readers shared by the data tests: the built data folder, 8-bit text lines with
// every CR dropped (as the game reads its text files), and the game's lenient integers.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/DataFolders.h"

namespace fndata {

inline std::filesystem::path dataDir() {
    return testsupport::BuildDir() / "Data";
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

// A hot spot as the game reads it from a disease file: x and width times 1.25, y and
// height times 1.2282958, relative to the scanner screen.
struct Spot {
    int x, y, w, h;
};

// One line of the disease catalogue and what its disease file holds.
struct DiseaseEntry {
    std::string name;
    int cash = 0;
    bool lastOfAilment = false;
    int ailment = 0;
    std::vector<std::string> layouts, names;
    std::vector<Spot> spots; // scaled as the game scales them
};

// The catalogue of levels/ and every disease file it names; problems go to `errors`.
inline std::vector<DiseaseEntry> readDiseases(const std::filesystem::path& levelsDir,
                                              std::vector<std::string>& errors) {
    std::vector<DiseaseEntry> out;
    std::vector<std::string> cat;
    if (!readLines(levelsDir / "All Diseases.csv", cat)) {
        errors.push_back("All Diseases.csv is missing");
        return out;
    }
    int ailment = 0;
    for (std::size_t i = 1; i < cat.size(); ++i) {
        auto f = splitOn(cat[i], ',');
        DiseaseEntry d;
        d.name = f[0];
        d.cash = f.size() > 1 ? parseInt(f[1]) : 0;
        d.lastOfAilment = f.size() > 2 && f[2] == "Y";
        d.ailment = ailment;
        if (d.lastOfAilment) ++ailment;
        std::vector<std::string> L;
        if (!readLines(levelsDir / "diseases" / (d.name + ".properties"), L)) {
            errors.push_back("disease file missing: " + d.name);
            continue;
        }
        if ((L.size() - 2) % 3 != 0) errors.push_back(d.name + ": lines after the header are not in threes");
        for (std::size_t k = 2; k + 2 < L.size(); k += 3) {
            d.layouts.push_back(L[k]);
            const std::string& q = L[k + 1];
            if (q.size() < 3 || q.front() != '"' || q.back() != '"')
                errors.push_back(d.name + ": display name not in quotes: " + q);
            d.names.push_back(q.size() >= 2 ? q.substr(1, q.size() - 2) : "");
            auto r = splitOn(L[k + 2], ' ');
            if (r.size() != 4) {
                errors.push_back(d.name + ": hot spot needs four numbers: " + L[k + 2]);
                continue;
            }
            auto sx = [](int v) { return int(std::floor(float(v) * 1.25f + 0.5f)); };
            auto sy = [](int v) { return int(std::floor(float(v) * 1.2282958f + 0.5f)); };
            d.spots.push_back(
                {sx(parseInt(r[0])), sy(parseInt(r[1])), sx(parseInt(r[2])), sy(parseInt(r[3]))});
        }
        out.push_back(d);
    }
    return out;
}

} // namespace fndata
