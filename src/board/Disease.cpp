/*
 * Loads the list of diseases and the levels of each into global tables. ReadAllDiseases clears the
 * tables, parses the catalogue and calls TDisease::Create for each entry, which reads that
 * disease's own file through Read. The two Parse functions work on lines already in memory and
 * hand back an error with its line number, which the reading methods report. Levels are numbered
 * through LevelsRead across all diseases, so the order of the catalogue decides their numbers. The
 * first failure stops the loading and leaves what was stored until then.
 */
#include "board/Disease.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Utility.h"
#include "board/TextFields.h"
#include "platform/Files.h"

std::array<std::unique_ptr<TDisease>, TDisease::MaxDiseases> Diseases;
int DiseaseCount = 0;
// Both name tables are indexed by the level's Number less one.
std::array<std::string, TDisease::MaxLevelNames> LevelDisplayNames;
std::array<std::string, TDisease::MaxLevelNames> LevelFileNames;
// Holds, for each ailment, the index in Diseases of the disease that ends it; the first
// AilmentCount entries count.
std::array<int, TDisease::MaxAilments> AilmentEnd{};
int AilmentCount = 0;
int LevelsRead = 0;

namespace {

// Hot-spot values lie on the patient artwork; anything far outside it is no hot spot.
constexpr int kMaxHotSpotValue = 4096;

// The patient artwork is drawn larger on the screen than the rectangles were measured on.
int scaled(int value, float factor) {
    // Rounds to the nearest whole number, with halves going up for either sign: 2 × 1.25 = 2.5
    // gives 3, and -2 × 1.25 = -2.5 gives -2.
    return int(std::floor(float(value) * factor + 0.5f));
}

std::string withoutExtension(const std::string& file) {
    const std::size_t dot = file.find_last_of('.');
    const std::size_t slash = file.find_last_of('/');
    // A dot before the last slash belongs to a folder, so "v1.2/ward" stays whole, while
    // "ward.a.txt" becomes "ward.a".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file;
    return file.substr(0, dot);
}

// A whole decimal integer: an optional sign and digits, nothing else.
bool wholeInt(const std::string& text, int limit, int& value) {
    std::size_t i = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Refuses an empty text and a lone sign, for which no digits are left. The limit of 12
    // characters includes the sign and leading zeros.
    if (i == text.size() || text.size() > 12) return false;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    // `value` is written before the range is checked, so callers may use it only when the result
    // is true.
    value = board::ParseInt(text);
    return value >= -limit && value <= limit;
}

// A name that becomes part of a path must stay inside its folder.
bool plainFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

} // namespace

// Reads name, cash and an ailment mark from each line after the first, which is skipped as a
// heading. "Flu,500,Y" gives the name Flu, 500 cash and EndsAilment true; a missing third field or
// anything but Y gives false. On an error `out` keeps the entries read so far.
bool ParseDiseaseCatalogue(const std::vector<std::string>& lines, std::vector<TCatalogueEntry>& out,
                           TFileError& error) {
    out.clear();
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const int line = int(k) + 1;
        std::string rest = lines[k];
        // A blank line has no comma either, so it fails here instead of being passed over.
        if (rest.find(',') == std::string::npos) {
            error = {line, "a disease needs a name and its cash, separated by a comma"};
            return false;
        }
        TCatalogueEntry entry;
        entry.Name = TakeField(rest, ",");
        const std::string cash = TakeField(rest, ",");
        entry.EndsAilment = TakeField(rest, ",") == "Y";
        if (!plainFileName(entry.Name)) {
            error = {line, "\"" + entry.Name + "\" is no disease name"};
            return false;
        }
        if (!wholeInt(cash, 100000000, entry.Cash) || entry.Cash < 0) {
            error = {line, "the cash \"" + cash + "\" is not a number from 0 to 100000000"};
            return false;
        }
        out.push_back(std::move(entry));
    }
    if (out.empty()) {
        error = {0, "the file holds no diseases"};
        return false;
    }
    return true;
}

// Skips two lines and then reads three for each level, so a file of 8 lines holds two levels. The
// hot spots come out already scaled to the screen.
bool ParseDiseaseFile(const std::vector<std::string>& lines, std::vector<TLevelEntry>& out,
                      TFileError& error) {
    out.clear();
    if (lines.size() <= 2) {
        error = {0, "the file holds no levels"};
        return false;
    }
    if ((lines.size() - 2) % 3 != 0) {
        error = {int(lines.size()) + 1, "the file ends inside a level (layout, name and hot spot lines)"};
        return false;
    }
    for (std::size_t k = 2; k + 2 < lines.size(); k += 3) {
        TLevelEntry level;
        level.FileName = lines[k];
        if (!plainFileName(level.FileName)) {
            error = {int(k) + 1, "\"" + level.FileName + "\" is no layout file name"};
            return false;
        }
        const std::string& shown = lines[k + 1];
        // Drops the first and last character whatever they are, so a quoted "Ward" becomes Ward. A
        // line shorter than two characters gives an empty name.
        level.DisplayName = shown.size() >= 2 ? shown.substr(1, shown.size() - 2) : std::string();
        const std::vector<std::string> rect = board::SplitFields(lines[k + 2], ' ');
        int v[4] = {};
        bool ok = rect.size() == 4;
        for (std::size_t i = 0; ok && i < 4; ++i)
            ok = wholeInt(rect[i], kMaxHotSpotValue, v[i]);
        if (!ok) {
            error = {int(k) + 3, "the hot spot must be four numbers X Y W H from -" +
                                     std::to_string(kMaxHotSpotValue) + " to " +
                                     std::to_string(kMaxHotSpotValue)};
            return false;
        }
        // Each value is rounded by itself: X = 100 becomes 125 and Y = 100 becomes 123. The right
        // edge can therefore differ by a pixel from the scaled sum of X and W.
        level.X = scaled(v[0], 1.25f);
        level.Y = scaled(v[1], 1.2282958f);
        level.W = scaled(v[2], 1.25f);
        level.H = scaled(v[3], 1.2282958f);
        out.push_back(std::move(level));
    }
    return true;
}

// Returns null when the file cannot be read or used. Levels counted in LevelsRead before the
// failure stay counted.
std::unique_ptr<TDisease> TDisease::Create(const std::string& name, int cash) {
    auto disease = std::make_unique<TDisease>();
    disease->CashBonus = cash;
    if (!disease->Read(name)) return nullptr;
    return disease;
}

// The whole file is parsed before a level is created, so a faulty line adds nothing to the tables.
// A missing layout or a full table is noticed later, level by level.
bool TDisease::Read(const std::string& name) {
    const std::string path = Game.DataPrefix + "Data/levels/diseases/" + name + ".properties";
    std::vector<std::string> lines;
    if (!ReadLinesChecked(path, lines)) return false;
    Name = name;
    std::vector<TLevelEntry> entries;
    TFileError error;
    if (!ParseDiseaseFile(lines, entries, error)) {
        ReportFileError("Disease file", path, error);
        return false;
    }
    for (TLevelEntry& entry : entries) {
        if (LevelCount >= MaxLevels) {
            ReportError("Disease " + name + " contains too many levels.", 1);
            return false;
        }
        auto level = std::make_unique<TLevel>();
        level->FileName = std::move(entry.FileName);
        if (!plat::fileExists(Game.DataPrefix + "Data/levels/layouts/" + level->FileName)) {
            ReportError("Layout \"" + level->FileName + "\" does not exist!", 1);
            return false;
        }
        level->DisplayName = std::move(entry.DisplayName);
        level->X = entry.X;
        level->Y = entry.Y;
        level->W = entry.W;
        level->H = entry.H;
        if (LevelsRead >= MaxLevelNames) {
            ReportError("Total Levels (" + std::to_string(MaxLevelNames) + ") exceeded!", 1);
            return false;
        }
        // Numbers start at 1 and run on between diseases: after a first disease with 10 levels,
        // the next level is number 11 in slot 10.
        level->Number = ++LevelsRead;
        LevelDisplayNames[std::size_t(level->Number - 1)] = level->DisplayName;
        LevelFileNames[std::size_t(level->Number - 1)] = withoutExtension(level->FileName);
        Levels[std::size_t(LevelCount++)] = std::move(level);
    }
    return true;
}

bool TDisease::ReadAllDiseases() {
    const std::string path = Game.DataPrefix + "Data/levels/All Diseases.csv";
    // Everything is cleared before the file is opened, so a failed read leaves empty tables.
    // LevelsRead must return to zero because Read numbers the levels on from it.
    for (auto& d : Diseases)
        d.reset();
    DiseaseCount = 0;
    AilmentEnd.fill(0);
    AilmentCount = 0;
    LevelsRead = 0;
    LevelDisplayNames.fill(std::string());
    LevelFileNames.fill(std::string());
    std::vector<std::string> lines;
    if (!ReadLinesChecked(path, lines)) return false;
    std::vector<TCatalogueEntry> entries;
    TFileError error;
    if (!ParseDiseaseCatalogue(lines, entries, error)) {
        ReportFileError("Disease catalogue", path, error);
        return false;
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (DiseaseCount >= MaxDiseases) {
            ReportError("Total Diseases (100) exceeded!", 1);
            return false;
        }
        // DiseaseCount is still the index this disease is about to take, so a mark on the third
        // entry stores 2. Entry k came from line k + 2 of the file, because of the heading and
        // counting from 1.
        if (entries[k].EndsAilment) {
            if (AilmentCount >= MaxAilments) {
                // The ailment table has eleven entries.
                ReportFileError("Disease catalogue", path,
                                {int(k) + 2, "more than 11 diseases end an ailment"});
                return false;
            }
            AilmentEnd[std::size_t(AilmentCount++)] = DiseaseCount;
        }
        std::unique_ptr<TDisease> disease = Create(entries[k].Name, entries[k].Cash);
        if (!disease) return false;
        Diseases[std::size_t(DiseaseCount++)] = std::move(disease);
    }
    // Reached only after every disease has loaded, so a failed load leaves Game.MaxLevels as it
    // was.
    Game.MaxLevels = LevelsRead;
    if (Game.Diagnostics.Debug) {
        // The debug console: the longest name is the one the HUD must fit.
        std::string longest;
        for (int i = 0; i < LevelsRead; ++i)
            if (LevelDisplayNames[std::size_t(i)].size() > longest.size())
                longest = LevelDisplayNames[std::size_t(i)];
        std::printf("Disease Count=%d\nLevel Count=%d\nLongest Display Name=%s\n", DiseaseCount, LevelsRead,
                    longest.c_str());
    }
    return true;
}
