#pragma once
// The text table: every word the game shows, found by an upper-cased key.
// Read once from "gametext.txt", a series of "[TEXT]" entries (key line, then text lines).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TGameText {
  public:
    using Lines = std::vector<std::string>;

    // Creates the table and reads `fileName` from the text folder.
    static std::shared_ptr<TGameText> Create(const std::string& fileName);

    // Clears the table and fills it from the text folder + file name; a missing
    // file or a bad header is a fatal report.
    int Read(const std::string& fileName);
    // Fills the table from a whole file already decoded to UTF-8. False with
    // `error` set to the report text when a line that must be a header is not one.
    bool Parse(std::string_view utf8, std::string& error);

    // The entry's lines (an empty array when the key is absent); keys in any case.
    const Lines& Find(std::string_view key) const;
    // The lines joined with CR LF between them; "" when the key is absent.
    std::string FindString(std::string_view key) const;

    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

  private:
    std::map<std::string, Lines, std::less<>> entries_;
};

// The table the screens read, filled while the resources load.
extern std::shared_ptr<TGameText> GameText;
