/*
 * Turns a text file into a table of entries and answers look-ups by key. Read loads and decodes
 * the file, Parse splits it into entries, and Read then refuses a table that is empty or lacks a
 * required key. Keys are upper-cased both when stored and when looked up, which is what makes the
 * case of a key irrelevant.
 */
#include "app/GameText.h"

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Utility.h"
#include "platform/Files.h"

namespace {

// Lines at each LF; only a CR right before the LF is dropped, and a final LF
// gives no empty last line.
std::vector<std::string> splitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::size_t cut = end;
        if (lf != std::string_view::npos && cut > start && text[cut - 1] == '\r') --cut;
        lines.emplace_back(text.substr(start, cut - start));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return lines;
}

// Find returns a reference, so a missing key needs an empty list that outlives the call.
const TGameText::Lines kNoLines;

} // namespace

bool TGameText::Parse(std::string_view utf8, TFileError& error) {
    entries_.clear();
    const std::vector<std::string> lines = splitTextLines(utf8);
    std::size_t pos = 0;
    while (pos < lines.size()) {
        if (UpperAscii(lines[pos]) != "[TEXT]") {
            error = {int(pos) + 1, "[TEXT] header not found"};
            return false;
        }
        ++pos;
        std::size_t first = pos;
        // Any line starting with "[" ends the entry, so a text line cannot begin with one; blank
        // lines stay part of the text.
        while (pos < lines.size() && (lines[pos].empty() || lines[pos][0] != '['))
            ++pos;
        if (pos == first) continue; // a header with no key line adds nothing
        // The first line is the key and the rest is text: "[TEXT]", "Hello", "Hi", "there" stores
        // "Hi" and "there" under "HELLO". A repeated key replaces the earlier entry.
        Lines text(lines.begin() + std::ptrdiff_t(first) + 1, lines.begin() + std::ptrdiff_t(pos));
        entries_[UpperAscii(lines[first])] = std::move(text);
    }
    return true;
}

std::optional<std::string> TGameText::FirstMissing(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys)
        if (entries_.find(UpperAscii(key)) == entries_.end()) return key;
    return std::nullopt;
}

const TGameText::Lines& TGameText::Find(std::string_view key) const {
    auto it = entries_.find(UpperAscii(std::string(key)));
    return it == entries_.end() ? kNoLines : it->second;
}

// An entry without text lines also gives "", so only FirstMissing tells it from an absent key.
std::string TGameText::FindString(std::string_view key) const {
    const Lines& lines = Find(key);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += "\r\n";
        out += lines[i];
    }
    return out;
}

std::shared_ptr<TGameText> TGameText::Create(const std::string& fileName,
                                             const std::vector<std::string>& required) {
    auto table = std::make_shared<TGameText>();
    table->Read(fileName, required);
    return table;
}

bool TGameText::Read(const std::string& fileName, const std::vector<std::string>& required) {
    entries_.clear();
    const std::string path = Game.TextPath + fileName;
    plat::ByteReader reader = ReadFileChecked(path);
    TFileError error;
    if (!Parse(plat::decodeText(reader.bytes()), error)) {
        ReportFileError("Text table", path, error);
        return false;
    }
    // An empty or cut-off table would leave the screens without their words.
    if (entries_.empty())
        error.Reason = "the file holds no entries";
    else if (const auto key = FirstMissing(required))
        error.Reason = "the entry \"" + *key + "\" is missing";
    // Parse accepts an empty file, so the checks above set Reason themselves; the table is cleared
    // so that no partial one stays in use if the report returns.
    if (!error.Reason.empty()) {
        entries_.clear();
        ReportFileError("Text table", path, error);
        return false;
    }
    return true;
}
