#include "flow/save/LogFile.h"

#include <cmath>
#include <ctime>
#include <vector>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Utility.h"
#include "platform/Files.h"

std::unique_ptr<TFNLogFile> LogFile;

std::unique_ptr<TLogFile> TLogFile::Create() {
    auto log = std::make_unique<TLogFile>();
    log->Init("");
    return log;
}

std::unique_ptr<TFNLogFile> TFNLogFile::Create() {
    auto log = std::make_unique<TFNLogFile>();
    log->Init("");
    return log;
}

void TLogFile::Init(const std::string& newName) {
    if (!newName.empty()) name = newName;
    fullpath = Game.SubPath + name;
    if (plat::fileExists(fullpath) || plat::folderExists(fullpath)) return;
    std::string error;
    // The log is the developers' and holds no progress: one that cannot be made is noted in
    // the error log and the game plays on without it.
    if (!plat::writeFileAtomic(fullpath, std::string(), error)) {
        WriteErrorLog("Cannot create " + error);
        return;
    }
    AddFirstLine();
}

void TLogFile::AddFirstLine() {
    AddLine("");
}

void TFNLogFile::AddFirstLine() {
    AddLine(Header);
}

void TLogFile::AddLine(const std::string& text) {
    // The whole file is written anew with the line added, so a crash never leaves half a row.
    std::vector<std::uint8_t> bytes;
    std::string error;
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
    if (!line.empty()) line += ",";
    line += std::to_string(value);
}

void TLogFile::AddString(const std::string& text) {
    if (!line.empty()) line += ",";
    line += QuoteString(text);
}

void TLogFile::AddNull() {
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
    return std::string(date) + "," + time;
}

void TLogFile::Log(int, const std::string&) {}

std::string TFNLogFile::ActionName(int action) {
    switch (action) {
    case 1:
        return "Game Loaded";
    case 2:
        return "Game Exited";
    case 3:
        return "Player Created";
    case 4:
        return "Player Deleted";
    case 5:
        return "Player Auto-Loaded";
    case 6:
        return "Player Changed";
    case 7:
        return "Options Changed";
    case 8:
        return "Shop Exited";
    case 11:
        return "Level Complete";
    case 12:
        return "Time Up";
    case 13:
        return "Level Aborted";
    case 14:
        return "No More Moves";
    case 15:
        return "Disease Complete";
    default:
        return "";
    }
}

void TFNLogFile::AddTotalCash(int totalCash) {
    AddNulls(BATCH1);
    AddInt(totalCash);
}

void TFNLogFile::AddLevelDetails(const TLogLevelDetails& level, int totalCash) {
    AddNullString();
    AddNull();
    AddInt(level.LevelNum);
    AddString(level.LevelName);
    for (const int value :
         {level.TimeLimit, level.TimePlayed, level.TimeLeft, level.LevelScore, level.LevelCash,
          level.CoinsCollected, level.CoinsMissed, level.BiggestCombo, level.BugsTarget, level.BugsKilled,
          level.GunkTarget, level.GunkRemoved, level.Match4s, level.Match5s})
        AddInt(value);
    AddInt(totalCash);
}

std::string TFNLogFile::BuildRow(int action, const std::string& text, const TLogRowFacts& facts) {
    ClearLine();
    line = facts.DateTime;
    AddString(facts.Version);
    AddString(facts.Profile);
    AddInt(action);
    AddString(ActionName(action));
    switch (action) {
    case 1:
        StartTime = facts.ClockMs;
        AddNullString();
        break;
    case 2:
        AddString("Total Seconds");
        AddInt(int(std::lround(double(facts.ClockMs - StartTime) / 1000.0)));
        break;
    case 3:
    case 5:
    case 6:
        AddString(facts.Profile);
        AddNull();
        AddTotalCash(facts.TotalCash);
        break;
    case 4:
        AddString(text);
        AddNull();
        AddTotalCash(facts.TotalCash);
        break;
    case 7:
        AddNullString();
        AddNull();
        AddTotalCash(facts.TotalCash);
        AddNull();
        for (const int value : {facts.MusicVolume, facts.SoundVolume, facts.Particles, facts.FullScreen})
            AddInt(value);
        break;
    case 8:
        AddNullString();
        AddNull();
        AddTotalCash(facts.TotalCash);
        AddString(text);
        break;
    case 11:
    case 12:
    case 13:
    case 14:
        AddLevelDetails(facts.Level, facts.TotalCash);
        break;
    case 15:
        AddNullString();
        AddNull();
        AddTotalCash(facts.TotalCash);
        break;
    default:
        break;
    }
    return line;
}
