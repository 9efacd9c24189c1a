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

int usedEntries() {
    return std::clamp(Game.MaxLevels, 0, static_cast<int>(BestScores.size()));
}

// A name whose stored length is not that of a player's name marks a damaged record.
bool readName(plat::ByteReader& in, std::string& name) {
    const std::int32_t length = in.readInt();
    if (length < 0 || length > kMaxNameBytes) return false;
    name.clear();
    for (std::int32_t i = 0; i < length; ++i)
        name.push_back(static_cast<char>(in.readByte()));
    return true;
}

void writeName(plat::ByteWriter& out, const std::string& name) {
    out.writeInt(static_cast<std::int32_t>(name.size()));
    for (const char c : name)
        out.writeByte(static_cast<std::uint8_t>(c));
}

} // namespace

std::string TBestLevelScores::FilePath() {
    return Game.SubPath + "BestLevel.dat";
}

int TBestLevelScores::Create() {
    BestScores.fill(TBestScore{});
    return 0;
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
        if (!sound || in.pastEnd()) {
            found = -1;
            return;
        }
        if (found < count) BestScores[static_cast<std::size_t>(found)] = record;
        ++found;
    }
}

int TBestLevelScores::Load() {
    const std::string path = FilePath();
    if (!plat::fileExists(path)) {
        Save();
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!plat::readFileBytes(path, bytes, error)) {
        WriteErrorLog("The best scores could not be read (" + error + "); they start empty.");
        return 0;
    }
    const int count = usedEntries();
    int found = 0;
    Deserialize(bytes, count, found);
    if (found < 0)
        WriteErrorLog(
            "BestLevel.dat is damaged: the records before the damage are kept, and the file is written "
            "anew at the next save.");
    else if (found != count)
        WriteErrorLog("BestLevel.dat does not have the correct number of entries! (" + std::to_string(found) +
                      " for " + std::to_string(count) +
                      " levels): the records that fit are kept, and the file is "
                      "written anew at the next save.");
    return 0;
}

int TBestLevelScores::Save() {
    const std::string path = FilePath();
    WriteFileOrFail(path, Serialize(usedEntries()), "Failed to save file " + path);
    return 0;
}

int TBestLevelScores::PrintOut() {
    std::puts("==================");
    std::printf("Count=%zu\n", BestScores.size());
    for (int i = 0; i < usedEntries(); ++i) {
        const TBestScore& b = BestScores[static_cast<std::size_t>(i)];
        std::printf("%d,%d,%s,%d,%s\n", i, b.Score, b.ScoreName.c_str(), b.TimeTaken, b.TimeName.c_str());
    }
    std::puts("==================");
    return 0;
}
