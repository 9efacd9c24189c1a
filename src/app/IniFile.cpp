#include "app/IniFile.h"

#include <climits>

#include "app/ErrorReport.h"
#include "app/Utility.h"
#include "platform/Files.h"

int ReadLenientInt(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i < s.size() && s[i] == '%') {
        base = 2;
        ++i;
    }
    long long value = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        if (digit >= base) break;
        // Saturate instead of overflowing: a long row of digits must not wrap.
        if (value <= (long long)INT_MAX + 1) value = value * base + digit;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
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
    return text;
}

bool TIniFile::Write(std::string& error) const {
    return plat::writeFileAtomic(Path(), Text(), error);
}

void TIniFile::Apply(const std::vector<std::string>& fileLines) {
    for (const auto& raw : fileLines) {
        std::size_t eq = raw.find('=');
        std::string key = UpperAscii(raw.substr(0, eq));
        std::string value = eq == std::string::npos ? std::string() : raw.substr(eq + 1);
        for (auto& line : Lines)
            if (line.Name == key) line.Value = value;
    }
}

int TIniFile::Save() {
    if (Unreadable) return 0;
    std::string error;
    if (!Write(error)) {
        ReportError("Failed to save file " + Path(), 1);
        return 0;
    }
    FileWritten(Path());
    return 0;
}

int TIniFile::Load() {
    std::vector<std::string> fileLines;
    std::string error;
    Unreadable = false;
    if (plat::readLines(Path(), fileLines, error)) {
        Apply(fileLines);
    } else if (plat::fileExists(Path())) {
        // The player's own file is kept as it is: the game runs on the defaults and says why.
        Unreadable = true;
        WriteErrorLog("Settings file " + error +
                      "; it is left as it is and the game runs on the default settings");
        return 0;
    }
    return Save();
}
