#pragma once
// The text table: every word the game shows, found by an upper-cased key.
// Read once from "gametext.txt", a series of "[TEXT]" entries (key line, then text lines).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ErrorReport.h"

class TGameText {
  public:
    using Lines = std::vector<std::string>;

    // Creates the table and reads `fileName` from the text folder.
    static std::shared_ptr<TGameText> Create(const std::string& fileName,
                                             const std::vector<std::string>& required = {});

    // Clears the table and fills it from the text folder + file name; a missing or
    // empty file, a bad header or a missing key of `required` is a fatal report that
    // names the file, the line and the reason (and false where that report returns).
    bool Read(const std::string& fileName, const std::vector<std::string>& required = {});
    // Fills the table from a whole file already decoded to UTF-8. False with `error`
    // set when a line that must be a header is not one.
    bool Parse(std::string_view utf8, TFileError& error);
    // The first key of `keys` that has no entry, or nothing.
    std::optional<std::string> FirstMissing(const std::vector<std::string>& keys) const;

    // The entry's lines (an empty array when the key is absent); keys in any case.
    const Lines& Find(std::string_view key) const;
    // The lines joined with CR LF between them; "" when the key is absent.
    std::string FindString(std::string_view key) const;

    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

  private:
    std::map<std::string, Lines, std::less<>> entries_;
};
