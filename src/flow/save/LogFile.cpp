/*
 * Keeps a comma-separated log on disk, made with its column names when missing, and builds one row
 * per game event. Creating a log runs Init, which settles the path and writes the first line only
 * into a new or empty file. For an event, Log has BuildRow assemble the row in the shared `line`
 * buffer through the Add helpers, then AddLine appends it to the file. The helpers work strictly
 * left to right, so the order of calls decides which header column a value lands in.
 */
#include "flow/save/LogFile.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Utility.h"
#include "flow/BuildSwitches.h"
#include "platform/Files.h"
#include "toolkit/Profile.h"

// Null until StartTestLog assigns it, which is why LogEvent tests it first.
std::unique_ptr<TFNLogFile> LogFile;

std::unique_ptr<TLogFile> TLogFile::Create() {
    auto log = std::make_unique<TLogFile>();
    log->Init("");
    return log;
}

std::unique_ptr<TFNLogFile> TFNLogFile::Create() {
    // Init runs on the finished object, not in a constructor, so its virtual AddFirstLine call
    // reaches this class's override and writes the column names.
    auto log = std::make_unique<TFNLogFile>();
    log->Init("");
    return log;
}

void TLogFile::Init(const std::string& newName) {
    if (!newName.empty()) name = newName;
    fullpath = Game.SubPath + name;
    // A folder with the log's name can be neither read nor replaced as a file, so it is left
    // alone.
    if (plat::folderExists(fullpath)) return;
    std::string error;
    if (plat::fileExists(fullpath)) {
        // An existing log is left as it is, unless a stop came between its making and its
        // first line: an empty log gets its column names.
        std::vector<std::uint8_t> tail;
        std::size_t size = 0;
        // A file whose size cannot be read counts as one to keep, so no header is added to unknown
        // contents.
        if (!plat::readFileTail(fullpath, 1, tail, size, error) || size != 0) return;
    } else if (!plat::writeFileAtomic(fullpath, std::string(), error)) {
        // The log is the developers' and holds no progress: one that cannot be made is noted
        // in the error log and the game plays on without it.
        WriteErrorLog("Cannot create " + error);
        return;
    }
    AddFirstLine();
}

void TLogFile::AddFirstLine() {
    // Even an empty text leaves a line ending, two bytes, so the next start finds the file not
    // empty and does not add another.
    AddLine("");
}

void TFNLogFile::AddFirstLine() {
    AddLine(Header);
}

void TLogFile::AddLine(const std::string& text) {
    // The whole file is written anew with the line added, so a crash never leaves half a row.
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Without the old contents the write below would replace the earlier rows with this one alone,
    // so a failed read drops the new line instead.
    if (!plat::readFileBytes(fullpath, bytes, error)) {
        WriteErrorLog("Cannot open " + error);
        return;
    }
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
    if (!plat::writeFileAtomic(fullpath, bytes.data(), bytes.size(), error)) {
        WriteErrorLog("Cannot write " + error);
        return;
    }
    FileWritten(fullpath);
}

void TLogFile::ClearLine() {
    line.clear();
}

void TLogFile::AddInt(int value) {
    // The comma goes before a value, not after it, so a row never ends in a stray separator; the
    // first field gets none.
    if (!line.empty()) line += ",";
    line += std::to_string(value);
}

void TLogFile::AddString(const std::string& text) {
    if (!line.empty()) line += ",";
    line += QuoteString(text);
}

void TLogFile::AddNull() {
    // A lone comma opens an empty column. On an empty line nothing is added, so a row has to start
    // with a real value.
    if (!line.empty()) line += ",";
}

void TLogFile::AddNulls(int count) {
    for (int i = 0; i < count; ++i)
        AddNull();
}

void TLogFile::AddNullString() {
    if (!line.empty()) line += ",\"\"";
}

std::string TLogFile::GetDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[64], time[64];
    std::strftime(date, sizeof date, "%d %b %Y", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    // The comma separates two columns, so callers must put this text in a row unquoted.
    return std::string(date) + "," + time;
}

std::string TFNLogFile::ActionName(TLogAction action) {
    // There is no default case, so compilers that check enum switches can point out an action
    // added without a name.
    switch (action) {
    case TLogAction::GameLoaded:
        return "Game Loaded";
    case TLogAction::GameExited:
        return "Game Exited";
    case TLogAction::PlayerCreated:
        return "Player Created";
    case TLogAction::PlayerDeleted:
        return "Player Deleted";
    case TLogAction::PlayerAutoLoaded:
        return "Player Auto-Loaded";
    case TLogAction::PlayerChanged:
        return "Player Changed";
    case TLogAction::OptionsChanged:
        return "Options Changed";
    case TLogAction::ShopExited:
        return "Shop Exited";
    case TLogAction::LevelComplete:
        return "Level Complete";
    case TLogAction::TimeUp:
        return "Time Up";
    case TLogAction::LevelAborted:
        return "Level Aborted";
    case TLogAction::NoMoreMoves:
        return "No More Moves";
    case TLogAction::DiseaseComplete:
        return "Disease Complete";
    }
    return "";
}

void TFNLogFile::AddTotalCash(int totalCash) {
    // The caller's line must end at Int Value, column 8: the 16 empty fields fill columns 9 to 24
    // and the cash lands in column 25.
    AddNulls(BATCH1);
    AddInt(totalCash);
}

void TFNLogFile::AddLevelDetails(const TLogLevelDetails& level, int totalCash) {
    // Expects the line to end at the Action column; this fills Text Value and Int Value so that
    // the level number falls under Level Num.
    AddNullString();
    AddNull();
    AddInt(level.LevelNum);
    AddString(level.LevelName);
    // The order is the header's from Time Limit to Match5s. These 14 values with the number and
    // name make the 16 columns that AddTotalCash leaves empty, so BATCH1 must change along with
    // them.
    for (const int value :
         {level.TimeLimit, level.TimePlayed, level.TimeLeft, level.LevelScore, level.LevelCash,
          level.CoinsCollected, level.CoinsMissed, level.BiggestCombo, level.BugsTarget, level.BugsKilled,
          level.GunkTarget, level.GunkRemoved, level.Match4s, level.Match5s})
        AddInt(value);
    AddInt(totalCash);
}

std::string TFNLogFile::BuildRow(TLogAction action, const std::string& text, const TProfile* profile,
                                 const TLogRowFacts& facts) {
    ClearLine();
    // Assigned directly because it already holds two fields; AddString would quote them into one
    // and shift every later column.
    line = facts.DateTime;
    AddString(facts.Version);
    AddString(facts.Profile);
    AddInt(int(action));
    AddString(ActionName(action));
    switch (action) {
    case TLogAction::GameLoaded:
        StartTime = facts.ClockMs;
        AddNullString();
        break;
    case TLogAction::GameExited:
        AddString("Total Seconds");
        // Rounded to the nearest second: a start at 5000 and an exit at 65600 give 61. It needs
        // the game-loaded row built earlier on this same object, or the count runs from clock
        // zero.
        AddInt(int(std::lround(double(facts.ClockMs - StartTime) / 1000.0)));
        break;
    case TLogAction::PlayerCreated:
    case TLogAction::PlayerAutoLoaded:
    case TLogAction::PlayerChanged:
        AddString(profile ? profile->Name : std::string());
        AddNull();
        AddTotalCash(facts.TotalCash);
        break;
    case TLogAction::PlayerDeleted:
        AddString(text);
        AddNull();
        AddTotalCash(facts.TotalCash);
        break;
    case TLogAction::OptionsChanged:
        AddNullString();
        AddNull();
        AddTotalCash(facts.TotalCash);
        // Skips Powerups Purchased, so the four options fall under Music, Sound, Details and Full
        // Screen; the particles setting is the one under Details.
        AddNull();
        for (const int value : {facts.MusicVolume, facts.SoundVolume, facts.Particles, facts.FullScreen})
            AddInt(value);
        break;
    case TLogAction::ShopExited:
        AddNullString();
        AddNull();
        AddTotalCash(facts.TotalCash);
        // Follows the total cash directly, which puts the text under Powerups Purchased.
        AddString(text);
        break;
    case TLogAction::LevelComplete:
    case TLogAction::TimeUp:
    case TLogAction::LevelAborted:
    case TLogAction::NoMoreMoves:
        AddLevelDetails(facts.Level, facts.TotalCash);
        break;
    case TLogAction::DiseaseComplete:
        AddNullString();
        AddNull();
        AddTotalCash(facts.TotalCash);
        break;
    }
    return line;
}

bool TFNLogFile::WritesRows() {
    return TestLogRowsBuilt();
}

void TFNLogFile::Log(TLogAction action, const std::string& text, const TProfile* profile,
                     const TLogRowFacts& facts) {
    // LogEvent makes the same test before gathering facts; repeating it here keeps a direct call
    // from writing a row.
    if (!WritesRows()) return;
    AddLine(BuildRow(action, text, profile, facts));
    // The play-tester's console is the error stream.
    std::fprintf(stderr, "Log Entry Type %d\n", int(action));
}
