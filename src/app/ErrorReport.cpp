#include "app/ErrorReport.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/Framework.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/Utility.h"
#include "platform/Backend.h"
#include "platform/DecodeAhead.h"
#include "platform/System.h"

int ErrorBoxEnabled = 1;

std::function<void(int code)> ExitProcessHandler;
std::function<void()> MessageBoxPassHook;

namespace {

std::string errorLogFolder;
// Reports made before the game's box existed, to be shown once it does.
std::vector<std::string> waitingReports;
// Files whose last save failed and was shown.
std::set<std::string> failingSaves;

// Word-wraps one line at blanks to `width` pixels of the built-in font; a word longer
// than the width stands on its own line.
void wrapLine(const std::string& line, int width, std::vector<std::string>& out) {
    if (line.empty()) {
        out.push_back(line);
        return;
    }
    std::string current;
    std::size_t pos = 0;
    while (pos <= line.size()) {
        std::size_t blank = line.find(' ', pos);
        std::string word = line.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
        std::string candidate = current.empty() ? word : current + " " + word;
        if (!current.empty() && plat::Renderer::textWidth(candidate) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        if (blank == std::string::npos) break;
        pos = blank + 1;
    }
    out.push_back(current);
}

void drawShadowed(plat::Renderer& r, const std::string& text, float x, float y, int cr, int cg, int cb) {
    r.setColor(0, 0, 0);
    r.drawText(text, x + 1.0f, y + 1.0f);
    r.setColor(cr, cg, cb);
    r.drawText(text, x, y);
}

// The platform's reason without the path it starts with, which the report names already.
std::string reasonOf(const std::string& error, const std::string& resolved) {
    for (const std::string& prefix :
         {resolved + ": ", std::string("Cannot read sound file ") + resolved + ": ",
          std::string("Cannot decode sound file ") + resolved + ": "})
        if (error.compare(0, prefix.size(), prefix) == 0) return error.substr(prefix.size());
    return error;
}

std::string withReason(const std::string& message, const std::string& error, const std::string& resolved) {
    const std::string reason = reasonOf(error, resolved);
    return reason.empty() ? message : message + ": " + reason;
}

} // namespace

std::string FileErrorText(const std::string& kind, const std::string& path, const TFileError& error) {
    std::string text = kind + " " + path;
    if (error.Line > 0) text += ", line " + std::to_string(error.Line);
    return text + ": " + error.Reason;
}

void ReportFileError(const std::string& kind, const std::string& path, const TFileError& error) {
    ReportError(FileErrorText(kind, path, error), 1);
}

void SetErrorLogFolder(const std::string& folder) {
    errorLogFolder = folder;
}
const std::string& ErrorLogFolder() {
    return errorLogFolder;
}

void ExitProgram(int code) {
    if (ExitProcessHandler) {
        ExitProcessHandler(code);
        return;
    }
    std::fflush(nullptr);
    // Static objects are not torn down: the window and the audio thread go with the process.
    std::_Exit(code);
}

int ReportError(const std::string& message, int fatal) {
    const bool wasPolled = PolledInputActive != 0;
    if (ErrorBoxEnabled == 1) {
        UsePolledInput();
        ShowMessageBox(message, 600, 100);
    } else if (fatal == 0) {
        // Early in start-up there is no window: a problem the game plays on with waits for
        // the game's own box, and goes to the log and the error stream at once.
        if (!errorLogFolder.empty()) WriteErrorLog(message);
        std::fprintf(stderr, "%s: %s\n", ApplicationTitleText.c_str(), message.c_str());
        std::fflush(stderr);
        waitingReports.push_back(message);
        return 0;
    } else {
        // Early in start-up there is no window: the system's box, the log once its folder
        // is known, then a run-time error.
        plat::showNotice(ApplicationTitleText, message, false);
        if (!errorLogFolder.empty()) WriteErrorLog(message);
        RuntimeError(message);
        return 0;
    }
    WriteErrorLog(message);
    if (fatal != 0) {
        // A failure must not look like success to the shell or a launcher.
        ExitProgram(1);
        return 0;
    }
    if (wasPolled)
        UsePolledInput();
    else
        UseFrameworkInput();
    return 0;
}

void DropWaitingReports() {
    waitingReports.clear();
}

void ShowWaitingReports() {
    std::vector<std::string> reports;
    reports.swap(waitingReports);
    const bool wasPolled = PolledInputActive != 0;
    for (const std::string& message : reports) {
        UsePolledInput();
        ShowMessageBox(message, 600, 100);
    }
    if (reports.empty()) return;
    if (wasPolled)
        UsePolledInput();
    else
        UseFrameworkInput();
}

void ReportSaveFailure(const std::string& path, const std::string& error) {
    // The writer's text starts with the path, which the report names already.
    const std::string reason =
        error.compare(0, path.size() + 2, path + ": ") == 0 ? error.substr(path.size() + 2) : error;
    const std::string message =
        "Could not save " + path + ": " + reason +
        ". The file is kept as it was, the game plays on and tries again at the next save.";
    if (failingSaves.insert(path).second)
        ReportError(message, 0);
    else if (!errorLogFolder.empty())
        WriteErrorLog(message);
}

void SaveWorked(const std::string& path) {
    failingSaves.erase(path);
}

int ShowMessageBox(const std::string& message, int width, int height) {
    if (!plat::hasBackend() || !plat::backend().window().isOpen()) {
        // No window to draw in: the system's box carries the message instead.
        plat::showNotice(ApplicationTitleText, message, false);
        return 0;
    }
    const int left = (ScreenWidth - width) / 2;
    const int top = (ScreenHeight - height) / 2;
    const int fontH = plat::Renderer::textHeight();
    plat::Renderer& r = plat::backend().renderer();
    ResetDrawState();

    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(message))
        wrapLine(line, width - 20, lines);
    const std::string prompt = "<press any key>";

    FlushInput();
    bool done = false;
    while (!done) {
        r.setColor(0, 0, 0);
        r.drawRect(float(left + 4), float(top + 4), float(width), float(height));
        r.setColor(150, 150, 150);
        r.drawRect(float(left), float(top), float(width), float(height));
        r.setColor(220, 220, 200);
        DrawRectOutline(float(left), float(top), float(width), float(height));
        r.setBlend(plat::Blend::Alpha);
        float y = float(top + 10);
        for (const std::string& line : lines) {
            drawShadowed(r, line, float(ScreenWidth / 2 - plat::Renderer::textWidth(line) / 2), y, 0, 220,
                         220);
            y += float(fontH);
        }
        drawShadowed(r, prompt, float(ScreenWidth / 2 - plat::Renderer::textWidth(prompt) / 2),
                     float(top + height - fontH - 10), 0, 220, 0);
        r.setBlend(plat::Blend::Solid);
        FlipScreen(Game.FlipSync);
        if (MessageBoxPassHook) MessageBoxPassHook();

        for (int code = 0; code < 256 && !done; ++code)
            if (GameKeyHit(code)) done = true;
        if (!done) {
            if (PolledInputActive) Game.Mouse.Update();
            if (Game.Mouse.GetMh(1) > 0) done = true;
        }
        if (PolledCloseRequested) {
            // Closing the window dismisses the box and then ends the program.
            Game.TerminatedEvent = true;
            done = true;
        }
        if (!done) plat::clock().sleep(5);
    }
    r.setColor(255, 255, 255);
    FlushInput();
    return 0;
}

std::string AppendErrorLogEntry(const std::string& log, const std::string& entry, std::size_t limit) {
    std::string text = log;
    // A log cut off in the middle of a line (by hand, or by an older version) gets its end.
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    text += entry;
    // The oldest whole entries go first; each starts with its "Date: " line. The new one
    // stays, however long.
    const std::size_t newest = text.size() - entry.size();
    std::size_t start = 0;
    while (text.size() - start > limit) {
        const std::size_t next = text.find("\nDate: ", start);
        if (next == std::string::npos || next + 1 > newest) {
            start = newest;
            break;
        }
        start = next + 1;
    }
    return text.substr(start);
}

int WriteErrorLog(const std::string& message) {
    const std::string path = errorLogFolder + "ErrorLog.txt";
    const std::string entry =
        "Date: " + plat::dateText() + "\r\n" + "Time: " + plat::timeText() + "\r\n" + message + "\r\n";
    std::vector<std::uint8_t> bytes;
    std::string error;
    std::size_t size = 0;
    // Only the part that can stay is read, however long the log has grown: cut in the
    // middle of an entry, it keeps the whole entries after the cut. A log that cannot be
    // read (none yet, or something else in its place) starts anew.
    if (!plat::readFileTail(path, ErrorLogLimit, bytes, size, error)) bytes.clear();
    std::string log(bytes.begin(), bytes.end());
    if (size > bytes.size()) {
        const std::size_t next = log.find("\nDate: ");
        log = next == std::string::npos ? std::string() : log.substr(next + 1);
    }
    const std::string text = AppendErrorLogEntry(log, entry, ErrorLogLimit);
    if (!plat::writeFileAtomic(path, text, error)) {
        std::fprintf(stderr, "%s: %s\n", ApplicationTitleText.c_str(), message.c_str());
        return 0;
    }
    FileWritten(path);
    return 0;
}

// Each checked loader names the file and adds the platform's reason (missing, empty,
// not a regular file, corrupt data, too few frames).
plat::ImagePtr LoadImageChecked(const std::string& path, int flags) {
    std::string error;
    const std::string resolved = plat::resolvePath(path);
    plat::ImagePtr img = plat::loadImage(resolved, flags, error);
    if (!img) ReportError(withReason("Error loading bitmap " + path, error, resolved), 1);
    return img;
}

plat::ImagePtr LoadAnimImageChecked(const std::string& path, int cellW, int cellH, int firstCell,
                                    int cellCount, int flags) {
    std::string error;
    const std::string resolved = plat::resolvePath(path);
    plat::ImagePtr img = plat::loadImageSheet(resolved, cellW, cellH, firstCell, cellCount, flags, error);
    if (!img) ReportError(withReason("Error loading anim bitmap " + path, error, resolved), 1);
    return img;
}

plat::ByteReader ReadFileChecked(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    const std::string resolved = plat::resolvePath(path);
    if (!plat::readFileBytes(resolved, bytes, error)) {
        ReportError(withReason("Error loading file " + path, error, resolved), 1);
        return plat::ByteReader({});
    }
    return plat::ByteReader(std::move(bytes));
}

bool ReadLinesChecked(const std::string& path, std::vector<std::string>& lines) {
    std::string error;
    const std::string resolved = plat::resolvePath(path);
    if (plat::readLines(resolved, lines, error)) return true;
    lines.clear();
    ReportError(withReason("Error loading file " + path, error, resolved), 1);
    return false;
}

bool ReadTextChecked(const std::string& path, std::string& utf8) {
    std::string error;
    const std::string resolved = plat::resolvePath(path);
    if (plat::readTextFile(resolved, utf8, error)) return true;
    utf8.clear();
    ReportError(withReason("Error loading file " + path, error, resolved), 1);
    return false;
}

namespace {

plat::SoundPtr LoadSoundWith(const std::string& path,
                             plat::SoundPtr (*load)(const std::string&, std::string&)) {
    std::string error;
    const std::string resolved = plat::resolvePath(path);
    plat::SoundPtr sound = load(resolved, error);
    if (!sound) ReportError(withReason("Error loading sample " + path, error, resolved), 1);
    return sound;
}

} // namespace

plat::SoundPtr LoadSoundChecked(const std::string& path, int) {
    return LoadSoundWith(path, plat::loadSound);
}

plat::SoundPtr LoadMusicChecked(const std::string& path) {
    return LoadSoundWith(path, plat::loadMusic);
}

void DecodePictureAhead(const std::string& path) {
    plat::decodeAhead().queue(plat::DecodeAhead::Kind::Picture, plat::resolvePath(path));
}

void DecodeSoundAhead(const std::string& path) {
    plat::decodeAhead().queue(plat::DecodeAhead::Kind::Sound, plat::resolvePath(path));
}

void EndDecodingAhead() {
    plat::decodeAhead().stop();
}

int CheckSectionHeader(const std::string& name, const std::string& line) {
    if (UpperAscii(line) != "[" + name + "]") ReportError("[" + name + "] header not found", 1);
    return 0;
}
