#include "flow/save/LogFile.h"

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

int TLogFile::Log(int, const std::string&) {
    return 0;
}
