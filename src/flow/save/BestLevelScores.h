#pragma once
// The best score and the best time ever reached on each level by any player of this
// machine, with the names of who set them; kept in "BestLevel.dat" in the shared folder.
#include <array>
#include <string>
#include <vector>

#include "platform/Files.h"

struct TBestScore {
    int Score = 0;
    std::string ScoreName;
    int TimeTaken = 0; // milliseconds
    std::string TimeName;
};

// Entry i belongs to level i + 1; the first Game.MaxLevels are used.
extern std::array<TBestScore, 700> BestScores;

class TBestLevelScores {
  public:
    static void Create();
    // A missing file is written empty. A file that cannot be read, is damaged or holds
    // another number of records than the campaign's levels keeps the records that fit (the
    // rest are empty); the original is moved aside as "BestLevel.dat.damaged" (never over
    // an earlier copy), reported, and the file written anew. When it cannot be moved,
    // nothing is written under that name for the rest of the run.
    static void Load();
    static void Save();
    static void PrintOut();

    // The file's bytes for the first `count` entries, and the records read from bytes
    // (at most `count`; `found` is how many the bytes held, or -1 when a record is
    // damaged, in which case the records before it are kept).
    static std::vector<std::uint8_t> Serialize(int count);
    static void Deserialize(const std::vector<std::uint8_t>& bytes, int count, int& found);
    static std::string FilePath();
    // Whether the file at `path` reads whole as best scores (no damaged record, at least
    // one); nothing is changed or reported.
    static bool ReadsWhole(const std::string& path);
};
