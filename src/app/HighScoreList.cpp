/*
 * Keeps a list of names, scores and levels in memory and in one small binary file. Create sets the
 * path and must come first; Load then fills the list from the file or from built-in defaults. Save
 * writes the whole list through Encode, whose layout Decode reverses, and adding or inserting
 * changes memory only.
 */
#include "app/HighScoreList.h"

#include "app/ErrorReport.h"
#include "app/Utility.h"
#include "platform/Files.h"

namespace {

const char* const kDefaultNames[10] = {"Nib",   "Ferrow", "Quill", "Marrow", "Bramble",
                                       "Tansy", "Wren",   "Pip",   "Hollis", "Juniper"};

} // namespace

void THighScoreList::Create(const std::string& path, int maxNameLength) {
    Entries.clear();
    filepath = path + ".dat";
    MaxNameLength = maxNameLength;
}

void THighScoreList::Add(const std::string& name, int score, int level) {
    Entries.push_back(THighScore{name, score, level});
}

// Relies on the list already running from high to low. With 10000, 9000 and 8000 stored, a new
// 9000 lands second, ahead of the older one.
void THighScoreList::Insert(const std::string& name, int score, int level) {
    auto it = Entries.begin();
    while (it != Entries.end() && it->score > score)
        ++it;
    Entries.insert(it, THighScore{name, score, level});
}

std::vector<unsigned char> THighScoreList::Encode() const {
    plat::ByteWriter w;
    for (const auto& e : Entries) {
        for (char c : e.name) {
            // The mask makes the shift wrap, so Decode gets the byte back: 10 is stored as 247,
            // and 247 + 19 = 266 masks to 10.
            unsigned char moved =
                static_cast<unsigned char>((static_cast<unsigned char>(c) - kNameShift) & 0xFF);
            // A byte that would become the terminator cannot be stored; it is left out.
            if (moved != 0) w.writeByte(moved);
        }
        w.writeByte(0);
        w.writeInt(e.score);
        w.writeInt(e.level);
    }
    return w.bytes();
}

void THighScoreList::Decode(const std::vector<unsigned char>& bytes) {
    Entries.clear();
    plat::ByteReader r(bytes);
    while (!r.eof()) {
        THighScore e;
        while (!r.eof()) {
            unsigned char b = r.readByte();
            if (b == 0) break;
            e.name += static_cast<char>((b + kNameShift) & 0xFF);
        }
        e.score = r.readInt();
        e.level = r.readInt();
        Entries.push_back(std::move(e));
    }
}

int THighScoreList::Load() {
    Entries.clear();
    std::vector<unsigned char> bytes;
    std::string error;
    if (!plat::readFileBytes(filepath, bytes, error)) return CreateDefault();
    Decode(bytes);
    return 0;
}

// Appends without clearing, so Load empties the list first. Scores fall from 10000 to 1000, the
// order Insert needs.
int THighScoreList::CreateDefault() {
    for (int i = 0; i < 10; ++i)
        Add(kDefaultNames[i], 10000 - 1000 * i, 10 - i);
    Save();
    return 0;
}

int THighScoreList::Zero(int count) {
    Entries.clear();
    for (int i = 0; i < count; ++i)
        Add("Empty", 0, 0);
    Save();
    return 0;
}

void THighScoreList::Save() {
    WritePlayerFile(filepath, Encode());
}
