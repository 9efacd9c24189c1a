#pragma once
// Small text, path, file, drawing and maths helpers used throughout the game.
// Text positions are 1-based where a position is asked for; integer division truncates.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Image.h"

// Text and paths.
std::vector<std::string> SplitLines(const std::string& text);
std::vector<std::string> CollectSectionLines(const std::vector<std::string>& lines, int& position);
std::string AddTrailingSlash(const std::string& path);
std::string LeftOf(const std::string& text, const std::string& separator);
std::string RightOf(const std::string& text, const std::string& separator);
std::string TakeField(std::string& text, const std::string& separator);
std::string GetKeyName(const std::string& line);
std::string GetKeyValue(const std::string& line);
int ListIndexOfString(const std::vector<std::string>& list, const std::string& text);
std::string QuoteString(const std::string& text);
std::string PadRight(const std::string& text, int length, const std::string& pad);
std::string PadWithZeros(const std::string& text, int length);
std::string PadLeft(const std::string& text, int length, const std::string& pad);
void MillisecsToMinSec(float ms, int& minutes, int& seconds);
// Upper case of the letters a to z only.
std::string UpperAscii(const std::string& text);
// A player name that may become a file name: 1 to 30 characters, no path separator, no
// leading dot, no control character.
constexpr int MaxPlayerNameLength = 30;
bool IsValidPlayerName(const std::string& name);
// The name without blanks (spaces, tabs, no-break spaces) at either end.
std::string TrimPlayerName(const std::string& name);
// Two names that look the same on screen are the same player: compared with the blanks at
// the ends dropped, every run of blanks inside taken as one, and letters without case
// (beyond ASCII too: "ZOË" and "zoë") and as they look, whether a letter with a mark is
// written as one character or as a letter and a combining mark.
bool SamePlayerName(const std::string& a, const std::string& b);
// A profile file: an entry whose extension (after the last ".") is "dat".
bool IsProfileFileName(const std::string& name);

// Files.
int FileExists(const std::string& path);
std::string GetReleaseAppFile();
std::string ReleaseName(const std::string& programPath); // the rule of GetReleaseAppFile
std::string ReadIniValue(const std::string& path, const std::string& key);
void WriteIniValue(const std::string& source, const std::string& target, const std::string& key,
                   const std::string& value);
// Called after every file the framework writes.
void FileWritten(const std::string& path);
// Writes a player's file atomically and tells FileWritten. A file that cannot be written
// is reported with the system's reason (ReportSaveFailure) and the game plays on: the old
// file stays whole, what was to be saved stays in memory for the next save. False then.
bool WritePlayerFile(const std::string& path, const std::string& bytes);
bool WritePlayerFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Drawing.
void ResetDrawState();
// Presents the frame with the vertical-sync mode given (the game's FlipSync).
void FlipScreen(int flipSync);
// Presents waiting for the vertical blank, whatever the sync setting.
void FlipScreenSynced();
// Presents and returns at once, waiting neither for the vertical blank nor for the
// display's rate: for pictures shown between steps of work, whose caller sets the pace
// (the loading bar, redrawn at most once a refresh). The next FlipScreen syncs again.
void FlipScreenAtOnce();
void ClearScreen(int r, int g, int b);
void ClearScreenAndFlipSynced(int r, int g, int b);
void DimScreen(float alpha);
void DrawRectOutline(float x, float y, float w, float h);
// The shadow: offset and alpha of a drop shadow; null draws none.
struct TShadowOffset {
    float X = 0.0f, Y = 0.0f, Alpha = 0.0f;
};
void DrawRectWithShadow(float x, float y, float w, float h, const TShadowOffset* shadow);
void DrawImageWithShadow(const plat::Image& image, float x, float y, const TShadowOffset* shadow);
void DrawImageLight(const plat::Image& image, float x, float y, float intensity, float r, float g, float b,
                    int frame);
// The screenshot's file name for a date and time: "YYYY-MM-DD HHNNSS screenshot.png".
std::string ScreenshotName(int year, int month, int day, int hour, int minute, int second);
bool SaveScreenshot(const std::string& folder);

// Maths.
int CalcAnimFrame(float counter, float length, int frames, int forward);
float CalcMsPerFrame(float rate);
float SineEase(float x);
void ClampPercent(int& value);
int NextPowerOfTwo(int n);
bool RectsOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);

// System services.
// Holds the per-user lock; when another copy holds it, the process ends at once with code 0.
void EnsureSingleInstance(const std::string& name);
void CentreWindow();
void MinimiseWindow();
void SetProcessPriority(int priorityClass, int threadPriority);
bool GetDesktopSize(int& width, int& height); // false without a display
