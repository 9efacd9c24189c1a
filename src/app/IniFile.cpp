#include "app/IniFile.h"

#include <algorithm>
#include <climits>

#include "app/ErrorReport.h"
#include "app/Utility.h"
#include "platform/Files.h"

namespace {

// The value of a digit in `base`, or -1.
int digitValue(char c, int base) {
    int digit = -1;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
    return digit < base ? digit : -1;
}

// Past the blanks, the sign and the base prefix: where the digits start, and their base.
std::size_t digitsStart(std::string_view s, bool& negative, int& base) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i < s.size() && s[i] == '%') {
        base = 2;
        ++i;
    }
    return i;
}

} // namespace

bool StartsWithNumber(std::string_view s) {
    bool negative = false;
    int base = 10;
    const std::size_t i = digitsStart(s, negative, base);
    return i < s.size() && digitValue(s[i], base) >= 0;
}

int ReadLenientInt(std::string_view s) {
    bool negative = false;
    int base = 10;
    std::size_t i = digitsStart(s, negative, base);
    long long value = 0;
    for (; i < s.size(); ++i) {
        const int digit = digitValue(s[i], base);
        if (digit < 0) break;
        // Saturate instead of overflowing: a long row of digits must not wrap.
        if (value <= (long long)INT_MAX + 1) value = value * base + digit;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

bool VersionIsNewer(std::string_view stored, std::string_view own) {
    if (stored.empty() || stored[0] < '0' || stored[0] > '9') return false;
    while (!stored.empty() || !own.empty()) {
        const std::size_t a = stored.find('.'), b = own.find('.');
        const int x = ReadLenientInt(stored.substr(0, a)), y = ReadLenientInt(own.substr(0, b));
        if (x != y) return x > y;
        stored = a == std::string_view::npos ? std::string_view() : stored.substr(a + 1);
        own = b == std::string_view::npos ? std::string_view() : own.substr(b + 1);
    }
    return false;
}

void TIniFile::Add(std::string_view name, std::string_view value) {
    Lines.push_back(TIniLine{UpperAscii(std::string(name)), std::string(value)});
}

TIniLine* TIniFile::Find(std::string_view name) {
    for (auto& line : Lines)
        if (line.Name == name) return &line;
    return nullptr;
}

const TIniLine* TIniFile::Find(std::string_view name) const {
    for (const auto& line : Lines)
        if (line.Name == name) return &line;
    return nullptr;
}

std::string TIniFile::Text() const {
    std::string text;
    for (const auto& line : Lines)
        text += line.Name + "=" + line.Value + "\r\n";
    for (const std::string& line : Kept)
        text += line + "\r\n";
    return text;
}

bool TIniFile::Write(std::string& error) const {
    return plat::writeFileAtomic(Path(), Text(), error);
}

bool TIniFile::ApplyLine(std::string_view raw) {
    const std::size_t eq = raw.find('=');
    const std::string key = UpperAscii(std::string(raw.substr(0, eq)));
    bool known = false;
    for (auto& line : Lines)
        if (line.Name == key) {
            line.Value = eq == std::string_view::npos ? std::string() : std::string(raw.substr(eq + 1));
            known = true;
        }
    return known;
}

int TIniFile::Apply(const std::vector<std::string>& fileLines) {
    int known = 0;
    for (const auto& raw : fileLines)
        known += ApplyLine(raw) ? 1 : 0;
    return known;
}

bool TIniFile::Save() {
    if (Unreadable) return false;
    // What cannot be written stays in memory; the next change tries again.
    return WritePlayerFile(Path(), Text());
}

int TIniFile::Load() {
    std::string error;
    Unreadable = false;
    Newer = false;
    Kept.clear();
    // First the version that wrote the file (the later of two lines wins, as for every key).
    std::string version;
    bool read = plat::forEachLine(
        Path(), kLongestLine,
        [&version](std::string_view line, bool whole) {
            const std::size_t eq = line.find('=');
            if (whole && eq != std::string_view::npos &&
                UpperAscii(std::string(line.substr(0, eq))) == kVersionKey)
                version = line.substr(eq + 1);
        },
        error);
    if (read) {
        Newer = !OwnVersion.empty() && VersionIsNewer(version, OwnVersion);
        // A file with text in it but not one setting is no settings file of ours (garbage, or
        // something saved there by mistake): it is kept aside before the defaults replace it.
        bool text = false;
        int known = 0;
        read = plat::forEachLine(
            Path(), kLongestLine,
            [&](std::string_view line, bool whole) {
                const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
                text = text || !blank;
                if (!whole) return;
                if (ApplyLine(line))
                    ++known;
                else if (Newer && !blank)
                    Kept.emplace_back(line);
            },
            error);
        if (read && (known > 0 || !text)) {
            Save();
            return 0;
        }
        if (read) error = "it holds no settings";
    }
    if (!read && !plat::entryExists(Path())) {
        Save();
        return 0;
    }
    Newer = false;
    Kept.clear();
    // Something the game cannot use stands in the settings' place (no permission, a folder,
    // a FIFO, a link, garbage): it is kept aside, never written over, and the game runs on
    // the defaults. When it cannot be moved, nothing is written under that name.
    const std::string prefix = Path() + ": ";
    if (error.compare(0, prefix.size(), prefix) == 0) error = error.substr(prefix.size());
    std::string keptAs, moveError;
    if (!plat::moveAside(Path(), ".damaged", keptAs, moveError)) {
        Unreadable = true;
        ReportError(
            "The settings file " + Path() + " cannot be used (" + error + "). It could not be kept aside (" +
                moveError +
                "), so it is left as it is and the game runs on the default settings without saving them.",
            0);
        return 0;
    }
    ReportError("The settings file " + Path() + " cannot be used (" + error + "). It was kept as " + keptAs +
                    " and the game runs on the default settings.",
                0);
    Save();
    return 0;
}
