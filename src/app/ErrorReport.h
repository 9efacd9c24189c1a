#pragma once
// The one way problems are reported: a message box (or the system notice box early
// in start-up), the error log "ErrorLog.txt", and for fatal problems the end of the
// process. The checked loaders turn a missing resource into a fatal report.
#include <functional>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Image.h"

// 1: the framework's own message box; 0: the system notice box, then a run-time error.
extern int ErrorBoxEnabled;

void SetErrorLogFolder(const std::string& folder);
const std::string& ErrorLogFolder();

// A fatal report ends the process. A report that is not fatal returns; before the
// game's own box exists (ErrorBoxEnabled 0) it goes to the log and the error stream and
// waits to be shown in the box by ShowWaitingReports.
int ReportError(const std::string& message, int fatal);
// Shows the reports that came before the window was open, one box each, oldest first.
void ShowWaitingReports();
// Forgets what waits for the box (told on the error stream and in the log already): for a
// game that ends before it could show it.
void DropWaitingReports();
int ShowMessageBox(const std::string& message, int width, int height);
// Adds the message with its date and time to the error log: every report of a run and of
// earlier runs is kept, the oldest dropped once the log passes ErrorLogLimit bytes.
int WriteErrorLog(const std::string& message);
constexpr std::size_t ErrorLogLimit = 256 * 1024;
// The error log's text with one more entry, the oldest whole entries dropped so that it
// stays within `limit` bytes (an entry longer than that on its own is kept alone).
std::string AppendErrorLogEntry(const std::string& log, const std::string& entry, std::size_t limit);

// A player's file (settings, profile, best scores) that could not be written: the report
// names the file and the system's reason and does not end the game; the old file stays
// as it was and the next save tries again. The box shows the first failure of a file
// (again after a save of it has worked); the log gets every one.
void ReportSaveFailure(const std::string& path, const std::string& error);
// A save of the file worked: its next failure is shown again.
void SaveWorked(const std::string& path);

plat::ImagePtr LoadImageChecked(const std::string& path, int flags);
plat::ImagePtr LoadAnimImageChecked(const std::string& path, int cellW, int cellH, int firstCell,
                                    int cellCount, int flags);
plat::ByteReader ReadFileChecked(const std::string& path);
// The same for readers of text: 8-bit lines with every CR dropped, or the whole text as
// UTF-8 (byte-order mark honoured). False after the report.
bool ReadLinesChecked(const std::string& path, std::vector<std::string>& lines);
bool ReadTextChecked(const std::string& path, std::string& utf8);
// flags: 1 loop (looping is chosen when the sound is played).
plat::SoundPtr LoadSoundChecked(const std::string& path, int flags);
// A piece of music: streamed from its Ogg file while it plays, never decoded whole.
plat::SoundPtr LoadMusicChecked(const std::string& path);
// Queue a picture or sound file (the path as given to the loaders above) to be decoded
// on worker threads, so that its checked load later finds it decoded. A file that
// fails is decoded again by its load, which reports it as ever.
void DecodePictureAhead(const std::string& path);
void DecodeSoundAhead(const std::string& path);
// Forgets what was decoded ahead and not loaded, and ends the workers.
void EndDecodingAhead();
int CheckSectionHeader(const std::string& name, const std::string& line);

// What a reader found wrong in a file's content: the reason and, where there is one,
// the line (counted from 1; 0 for none). Readers return it instead of reporting, so that
// tests and the fuzzers can call them; their loaders make the report.
struct TFileError {
    int Line = 0;
    std::string Reason;
};
// "<kind> <path>, line <n>: <reason>", or "<kind> <path>: <reason>" without a line.
std::string FileErrorText(const std::string& kind, const std::string& path, const TFileError& error);
// The fatal report of FileErrorText.
void ReportFileError(const std::string& kind, const std::string& path, const TFileError& error);

// Ends the process with an exit code. Tests replace the handler (e.g. with one that
// throws) to watch reports without ending the test program.
extern std::function<void(int code)> ExitProcessHandler;
void ExitProgram(int code);
// Called after each drawn pass of the message box; tests use it to script input.
extern std::function<void()> MessageBoxPassHook;
