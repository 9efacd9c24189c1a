#pragma once
// A framework high-score table kept in a small file of its own: for each entry the
// name (its bytes moved by a fixed amount, 0-terminated), the score and the level.
#include <string>
#include <vector>

struct THighScore {
    std::string name;
    int score = 0;
    int level = 0;
};

class THighScoreList {
  public:
    // Bytes of a name are moved down by this amount when written and back up when read.
    static constexpr int kNameShift = 19;

    std::string filepath;
    int MaxNameLength = 10; // stored, not enforced
    std::vector<THighScore> Entries;

    void Create(const std::string& path, int maxNameLength);
    void Add(const std::string& name, int score, int level);
    // Before the first entry whose score is not greater than the new one.
    void Insert(const std::string& name, int score, int level);
    // A missing file gives the ten default entries, which are saved.
    int Load();
    // A failed write is the fatal report "Failed to save file " + the path.
    void Save();
    int CreateDefault();
    int Zero(int count);

    std::size_t Count() const { return Entries.size(); }
    void Clear() { Entries.clear(); }

    // The file's bytes for the entries, and the entries read from such bytes.
    std::vector<unsigned char> Encode() const;
    void Decode(const std::vector<unsigned char>& bytes);
};
