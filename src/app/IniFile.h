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

    std::string Path() const { return FileName + ".ini"; }
    void Clear() { Lines.clear(); }
    void Add(std::string_view name, std::string_view value);
    // The line with that (upper-case) name, or null.
    TIniLine* Find(std::string_view name);
    const TIniLine* Find(std::string_view name) const;

    // Writes every line as NAME=Value CR LF; a failure is reported with the system's reason
    // and the game plays on with the settings in memory. Nothing is written while Unreadable.
    void Save();
    // Known keys take the file's values (the later of two lines wins, other names
    // are ignored); then Save, so the file always ends up holding exactly the list. A file
    // that cannot be read is moved aside as "<name>.ini.damaged" (never over an earlier
    // copy) and reported.
    int Load();

    // The pieces of Save and Load without the report, for callers that decide themselves.
    std::string Text() const;
    bool Write(std::string& error) const;
    // How many of the file's lines named a known key.
    int Apply(const std::vector<std::string>& fileLines);
};
