#pragma once
// The settings file in memory: NAME=Value lines in file order, written whole
// with CR LF line ends and read back leniently.
#include <string>
#include <string_view>
#include <vector>

// The integer at the start of a text: blanks skipped, an optional sign, then
// decimal digits ("$" hexadecimal, "%" binary), up to the first other character.
// No digits give 0; values beyond the int range stop at its ends.
int ReadLenientInt(std::string_view text);
// Whether the text starts with a number ReadLenientInt reads (at least one digit).
bool StartsWithNumber(std::string_view text);
// Whether the version text `stored` ("1.2") names a later version than `own` ("1.0"): the
// numbers between the dots compared in turn, a missing one as 0. A text that does not
// start with a digit names no version.
bool VersionIsNewer(std::string_view stored, std::string_view own);

// One NAME=Value line of the settings file.
struct TIniLine {
    std::string Name; // upper case
    std::string Value;
};

class TIniFile {
  public:
    std::string FileName; // the file's path without ".ini"
    std::vector<TIniLine> Lines;
    // Set by Load when something the game cannot read stands in the file's place and could
    // not be moved aside: it is reported and left untouched, never saved over.
    bool Unreadable = false;
    // The version this program writes, and the key the file names its writer's under.
    std::string OwnVersion;
    static constexpr const char* kVersionKey = "VERSION NO";
    // Set by Load when the file was written by a newer version than OwnVersion: its lines
    // that name no key of the list are kept, in their order, and written after the list.
    bool Newer = false;
    std::vector<std::string> Kept;

    std::string Path() const { return FileName + ".ini"; }
    void Clear() { Lines.clear(); }
    void Add(std::string_view name, std::string_view value);
    // The line with that (upper-case) name, or null.
    TIniLine* Find(std::string_view name);
    const TIniLine* Find(std::string_view name) const;

    // Writes every line as NAME=Value CR LF; a failure is reported with the system's reason
    // and the game plays on with the settings in memory. Nothing is written while Unreadable.
    // False when nothing was written.
    bool Save();
    // Known keys take the file's values (the later of two lines wins, other names
    // are ignored, or kept from a newer version's file); then Save, so the file ends up
    // holding the list (and what is kept). The file is read a line at a time, in memory of
    // what is kept. A file that cannot be read is moved aside as "<name>.ini.damaged"
    // (never over an earlier copy) and reported.
    int Load();

    // The pieces of Save and Load without the report, for callers that decide themselves.
    std::string Text() const;
    bool Write(std::string& error) const;
    // How many of the file's lines named a known key.
    int Apply(const std::vector<std::string>& fileLines);
    // One line of the file: true when it named a known key (which takes its value).
    bool ApplyLine(std::string_view line);
    // The longest line read: no setting comes near it; a longer line is no setting.
    static constexpr std::size_t kLongestLine = 4096;
};
