#pragma once
// The data manifest: the lists in data/manifest/ that name every file of the built data
// folder, and the comparison of a built folder against them.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fndata {

struct ManifestEntry {
    std::string path;   // relative to Data/, as spelled in the list
    std::string kind;   // text, level, font, picture, sound, speech, music, doc
    std::string layout; // "-", "single" or "strip WxHxN"
    bool pending = false;
    std::string list; // list file it came from
    int line = 0;
    int frameW = 0, frameH = 0, frames = 0; // for strips
};

struct Manifest {
    std::vector<ManifestEntry> entries;
    std::vector<std::string> errors; // format errors, one per bad line
};

// Reads every *.txt list of the folder (in name order).
Manifest readManifest(const std::filesystem::path& folder);
// Reads one list, appending to `m`.
void readList(const std::filesystem::path& file, Manifest& m);

struct CheckResult {
    std::vector<std::string> missing;      // ready entries that are not in the folder
    std::vector<std::string> unlisted;     // files in the folder that no entry names
    std::vector<std::string> problems;     // duplicates, folder spellings, bad sheets
    std::vector<std::string> pendingFound; // pending entries already present (fine, but worth flipping)
    int pendingMissing = 0;
};

// Compares a built data folder with the manifest; paths compare without letter case.
CheckResult checkFolder(const Manifest& m, const std::filesystem::path& dataDir);

// Width and height of a PNG from its header; false when the file is no PNG.
bool pngSize(const std::filesystem::path& file, int& w, int& h);

std::string lower(std::string s);

} // namespace fndata
