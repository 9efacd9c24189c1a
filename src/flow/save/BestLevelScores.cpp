/*
 * Holds one table of best scores and times and carries it to and from a file as plain records laid
 * end to end, with no header or count. Load fills the table from the file, or sets an unusable
 * file aside and writes a new one. Save writes the used entries back, unless the last Load found a
 * file it could neither use nor move. Serialize, Deserialize and ReadsWhole all work through the
 * same shared table.
 */
#include "flow/save/BestLevelScores.h"

#include <algorithm>
#include <cstdio>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Utility.h"

std::array<TBestScore, 700> BestScores;

namespace {

// A player's name is at most 30 characters of up to four bytes.
constexpr std::int32_t kMaxNameBytes = 120;

// Bounds each loop and record count by the array: a MaxLevels of 900 gives 700, a negative one 0.
int usedEntries() {
    return std::clamp(Game.MaxLevels, 0, static_cast<int>(BestScores.size()));
}

// A name whose stored length is not that of a player's name marks a damaged record.
bool readName(plat::ByteReader& in, std::string& name) {
    const std::int32_t length = in.readInt();
    // Tested before the loop, so a damaged length cannot drive a huge read; after a refusal the
    // reader stands mid-record and reading must stop.
    if (length < 0 || length > kMaxNameBytes) return false;
    name.clear();
    for (std::int32_t i = 0; i < length; ++i)
        name.push_back(static_cast<char>(in.readByte()));
    return true;
}

// The length counts bytes, not letters: a four-letter name with one two-byte letter is stored as
// 5.
void writeName(plat::ByteWriter& out, const std::string& name) {
    out.writeInt(static_cast<std::int32_t>(name.size()));
    for (const char c : name)
        out.writeByte(static_cast<std::uint8_t>(c));
}

} // namespace

std::string TBestLevelScores::FilePath() {
    return Game.SubPath + "BestLevel.dat";
}

void TBestLevelScores::Create() {
    BestScores.fill(TBestScore{});
}

std::vector<std::uint8_t> TBestLevelScores::Serialize(int count) {
    plat::ByteWriter out;
    for (int i = 0; i < count; ++i) {
        const TBestScore& best = BestScores[static_cast<std::size_t>(i)];
        out.writeInt(best.Score);
        writeName(out, best.ScoreName);
        out.writeInt(best.TimeTaken);
        writeName(out, best.TimeName);
    }
    return out.bytes();
}

void TBestLevelScores::Deserialize(const std::vector<std::uint8_t>& bytes, int count, int& found) {
    Create();
    plat::ByteReader in(bytes);
    found = 0;
    while (!in.eof()) {
        TBestScore record;
        record.Score = in.readInt();
        bool sound = readName(in, record.ScoreName);
        record.TimeTaken = sound ? in.readInt() : 0;
        sound = sound && readName(in, record.TimeName);
        // A record cut short by the end of the bytes shows only here, so nothing of it reaches the
        // table.
        if (!sound || in.pastEnd()) {
            found = -1;
            return;
        }
        // Surplus records are counted but not stored: 60 records for 50 levels give 60, which Load
        // sees as a mismatch.
        if (found < count) BestScores[static_cast<std::size_t>(found)] = record;
        ++found;
    }
}

bool TBestLevelScores::ReadsWhole(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!plat::readFileBytes(path, bytes, error)) return false;
    // Deserialize overwrites the shared table, so the live scores are set by and put back
    // afterwards.
    const auto before = BestScores;
    int found = 0;
    Deserialize(bytes, int(BestScores.size()), found);
    BestScores = before;
    return found > 0;
}

namespace {
// False while something the game could not read nor move aside stands in the file's place.
bool writable = true;
} // namespace

void TBestLevelScores::Load() {
    const std::string path = FilePath();
    writable = true;
    if (!plat::entryExists(path)) {
        Save();
        return;
    }
    std::vector<std::uint8_t> bytes;
    std::string reason;
    const int count = usedEntries();
    int found = 0;
    if (plat::readFileBytes(path, bytes, reason)) {
        Deserialize(bytes, count, found);
        if (found == count) return;
        if (bytes.empty())
            reason = "empty";
        else if (found < 0)
            reason = "damaged; the records before the damage are kept";
        else
            reason = "it holds " + std::to_string(found) + " records for " + std::to_string(count) +
                     " levels; the records that fit are kept";
    } else {
        // Deserialize, which clears the table, has not run on this path.
        Create();
        if (reason.compare(0, path.size() + 2, path + ": ") == 0) reason = reason.substr(path.size() + 2);
    }
    // The scores of every player of the machine: never written over unread.
    std::string keptAs, moveError;
    // Must come before the Save below, which writes to the same path.
    if (!plat::moveAside(path, ".damaged", keptAs, moveError)) {
        writable = false;
        ReportError("The best scores " + path + " cannot be used (" + reason +
                        ") and could not be kept aside (" + moveError +
                        "). They are left as they are; the scores of this run are not saved.",
                    0);
        return;
    }
    ReportError("The best scores " + path + " cannot be used whole (" + reason + "). The file is kept as " +
                    keptAs + " and written anew.",
                0);
    // With 40 sound records for 50 levels, this writes those 40 and ten empty ones, so the counts
    // agree at the next Load.
    Save();
}

void TBestLevelScores::Save() {
    if (!writable) return;
    WritePlayerFile(FilePath(), Serialize(usedEntries()));
}

// Count shows the table's full size, while the lines after it cover the used entries, numbered
// from 0.
void TBestLevelScores::PrintOut() {
    std::puts("==================");
    std::printf("Count=%zu\n", BestScores.size());
    for (int i = 0; i < usedEntries(); ++i) {
        const TBestScore& b = BestScores[static_cast<std::size_t>(i)];
        std::printf("%d,%d,%s,%d,%s\n", i, b.Score, b.ScoreName.c_str(), b.TimeTaken, b.TimeName.c_str());
    }
    std::puts("==================");
}
