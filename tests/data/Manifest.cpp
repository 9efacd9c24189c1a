/*
 * Turns the text lists of the manifest into entries and holds a built folder against them.
 * readManifest hands each list to readList, which checks its lines and gathers entries and format
 * errors in one Manifest. checkFolder then indexes the folder by lower-cased path and takes each
 * matched file out of the index, so what is left at the end is unlisted. Format errors stay in the
 * Manifest and are not copied into the CheckResult, so a caller has to look at both.
 */
#include "Manifest.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace fndata {

namespace {

// CR counts as a blank because the lists are read in binary mode, where a line ending in CR LF
// keeps its CR.
std::string strip(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Empty fields are kept and text without a separator gives one field, so the result is never
// empty: "a||b" gives a, an empty field and b.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(strip(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(strip(cur));
    return out;
}

const std::set<std::string> kKinds = {"text", "level", "font", "picture", "sound", "speech", "music", "doc"};

} // namespace

std::string lower(std::string s) {
    // tolower is defined only for values of unsigned char and EOF; the cast keeps bytes above 127
    // from arriving as negative numbers.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void readList(const fs::path& file, Manifest& m) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        m.errors.push_back(file.string() + ": cannot be read");
        return;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message matches the line in the
        // file.
        ++n;
        std::string t = strip(line);
        if (t.empty() || t[0] == '#') continue;
        std::string where = file.filename().string() + ":" + std::to_string(n) + ": ";
        std::vector<std::string> f = split(t, '|');
        if (f.size() > 5) f.resize(5); // a note may hold | itself
        if (f.size() < 4) {
            m.errors.push_back(where + "expected 4 or 5 fields separated by |");
            continue;
        }
        ManifestEntry e;
        e.path = f[0];
        e.kind = f[1];
        e.layout = f[2];
        e.list = file.filename().string();
        e.line = n;
        // The empty test comes first because front() needs at least one character. The search for
        // two dots also refuses a name such as a..b.txt.
        if (e.path.empty() || e.path.front() == '/' || e.path.find('\\') != std::string::npos ||
            e.path.find("..") != std::string::npos || e.path.find("//") != std::string::npos)
            m.errors.push_back(where + "path must be relative to Data/ with / between folders: " + e.path);
        if (!kKinds.count(e.kind)) m.errors.push_back(where + "unknown kind " + e.kind);
        if (f[3] == "pending")
            e.pending = true;
        else if (f[3] != "ready")
            m.errors.push_back(where + "state must be ready or pending, not " + f[3]);
        // rfind from position 0 matches only at the start. For "strip 48x48x27" the text after the
        // six-character prefix reads as 48, x, 48, x, 27; "strip 48x48" runs out before the second
        // x and is reported.
        if (e.layout.rfind("strip ", 0) == 0) {
            char x1 = 0, x2 = 0;
            std::istringstream ls(e.layout.substr(6));
            if (!(ls >> e.frameW >> x1 >> e.frameH >> x2 >> e.frames) || x1 != 'x' || x2 != 'x' ||
                e.frameW <= 0 || e.frameH <= 0 || e.frames <= 0)
                m.errors.push_back(where + "strip layout must read strip WxHxN: " + e.layout);
        } else if (e.layout != "-" && e.layout != "single") {
            m.errors.push_back(where + "layout must be -, single or strip WxHxN: " + e.layout);
        }
        if (e.kind == "picture" && e.layout == "-") m.errors.push_back(where + "a picture needs a layout");
        // The entry is kept even when its line raised an error above, so look at errors before
        // relying on entries.
        m.entries.push_back(e);
    }
}

Manifest readManifest(const fs::path& folder) {
    Manifest m;
    std::vector<fs::path> lists;
    for (const auto& d : fs::directory_iterator(folder))
        if (d.path().extension() == ".txt") lists.push_back(d.path());
    // Directory iteration has no fixed order; sorting keeps entries, and with them the reports, in
    // the same order on each run.
    std::sort(lists.begin(), lists.end());
    for (const auto& l : lists)
        readList(l, m);
    return m;
}

bool pngSize(const fs::path& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!std::equal(sig, sig + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR")
        return false;
    // PNG stores numbers with the highest byte first: bytes 0, 0, 1, 176 give 1 * 256 + 176 = 432.
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return true;
}

CheckResult checkFolder(const Manifest& m, const fs::path& dataDir) {
    CheckResult r;
    // The folder as it is: lower-cased relative path -> actual path; and every directory
    // spelling, to find two directories that differ only by case.
    std::map<std::string, fs::path> files;
    std::map<std::string, std::string> dirs;
    // Without this test an absent folder would make the iterator throw; with it, each entry that
    // is not pending is reported as missing.
    if (fs::is_directory(dataDir)) {
        for (auto it = fs::recursive_directory_iterator(dataDir); it != fs::recursive_directory_iterator();
             ++it) {
            std::string rel = fs::relative(it->path(), dataDir).generic_string();
            if (it->is_directory()) {
                auto [pos, fresh] = dirs.emplace(lower(rel), rel);
                if (!fresh)
                    r.problems.push_back("folders differ only by case: " + pos->second + " and " + rel);
            } else {
                auto [pos, fresh] = files.emplace(lower(rel), it->path());
                if (!fresh) r.problems.push_back("files differ only by case: " + rel);
            }
        }
    }
    // The manifest: no path twice, and one spelling per folder across all lists.
    std::map<std::string, std::string> seen, folderSpelling;
    for (const ManifestEntry& e : m.entries) {
        std::string key = lower(e.path);
        std::string where = e.list + ":" + std::to_string(e.line);
        if (!seen.emplace(key, where).second)
            r.problems.push_back(where + ": " + e.path + " is listed twice (also " + seen[key] + ")");
        std::string prefix;
        std::size_t at = 0;
        // Visits each folder above the file: a/b/c.png gives a, then a/b. The first spelling met
        // becomes the reference for later entries.
        while ((at = e.path.find('/', at)) != std::string::npos) {
            std::string folder = e.path.substr(0, at);
            auto [pos, fresh] = folderSpelling.emplace(lower(folder), folder);
            if (!fresh && pos->second != folder)
                r.problems.push_back(where + ": folder spelled " + folder + ", elsewhere " + pos->second);
            ++at;
        }
    }
    for (const ManifestEntry& e : m.entries) {
        auto f = files.find(lower(e.path));
        if (f == files.end()) {
            if (e.pending)
                ++r.pendingMissing;
            else
                r.missing.push_back(e.path);
            continue;
        }
        if (e.pending) r.pendingFound.push_back(e.path);
        if (e.frames > 0 && lower(f->second.extension().string()) == ".png") {
            int w = 0, h = 0;
            // The sheet must divide evenly into frames and have at least enough cells: 432x144
            // with 48x48 frames has 9 * 3 = 27. Spare cells are allowed.
            if (!pngSize(f->second, w, h)) {
                r.problems.push_back(e.path + " is not a PNG file");
            } else if (w % e.frameW || h % e.frameH || (w / e.frameW) * (h / e.frameH) < e.frames) {
                r.problems.push_back(e.path + ": a " + std::to_string(w) + "x" + std::to_string(h) +
                                     " sheet does not hold " + e.layout.substr(6));
            }
        }
        // Pending files that were found leave the index as well, so they do not count as unlisted.
        files.erase(f);
    }
    for (const auto& [key, path] : files)
        r.unlisted.push_back(fs::relative(path, dataDir).generic_string());
    return r;
}

} // namespace fndata
