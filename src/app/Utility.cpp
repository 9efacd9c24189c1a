/*
 * Free helpers for text, player names, files, drawing, small sums and start-up. The only thing
 * kept from call to call here is the instance lock, which EnsureSingleInstance holds in a static
 * object. Drawing goes through renderer() or presentWith, and both let a program without a backend
 * pass through without drawing. Player names are compared through nameKey, which trims, joins
 * blanks and folds letters in that order. Both WritePlayerFile overloads end in one writer, which
 * reports whether the save worked.
 */
#include "app/Utility.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "app/BitmapFont.h"
#include "app/DevSeams.h"
#include "app/ErrorReport.h"
#include "app/FrameGlobals.h"
#include "app/Framework.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/System.h"

namespace {

plat::Renderer* renderer() {
    return plat::hasBackend() ? &plat::backend().renderer() : nullptr;
}

void presentWith(int mode, const plat::PresentOptions& how = {}) {
    if (!plat::hasBackend()) return;
    plat::Backend& b = plat::backend();
    // The mode is set only when it differs from the window's, and it stays set until a later
    // present asks for another.
    if (b.window().isOpen() && b.window().vsync() != mode) b.window().setVSync(mode);
    b.renderer().present(how);
}

} // namespace

// --- text and paths ---

std::vector<std::string> SplitLines(const std::string& text) {
    // A line feed ends a line and does not start a new one: "a\r\nb\n" gives "a" and "b", and
    // "a\n\n" gives "a" and an empty line. Empty text gives no lines.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t lf = text.find('\n', pos);
        if (lf == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        std::size_t end = lf;
        // Only a carriage return right before a line feed is dropped. The check against pos keeps
        // an empty line from reaching back into the previous one.
        if (end > pos && text[end - 1] == '\r') --end;
        lines.push_back(text.substr(pos, end - pos));
        pos = lf + 1;
    }
    return lines;
}

std::vector<std::string> CollectSectionLines(const std::vector<std::string>& lines, int& position) {
    std::vector<std::string> out;
    // Stops on the next "[" line or at the end and leaves position there. Callers must step past a
    // section's own header first, or the result is empty and position does not move. A position
    // out of range also gives an empty list.
    while (position >= 0 && position < int(lines.size())) {
        const std::string& line = lines[std::size_t(position)];
        if (!line.empty() && line[0] == '[') break;
        out.push_back(line);
        ++position;
    }
    return out;
}

std::string AddTrailingSlash(const std::string& path) {
    // Either kind of slash counts as an ending; an empty path becomes "/".
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) return path;
    return path + "/";
}

std::string LeftOf(const std::string& text, const std::string& separator) {
    // The first separator decides: "a=b=c" splits into "a" here and "b=c" in RightOf. Without a
    // separator, LeftOf gives the whole text and RightOf gives nothing, so a line without "=" is
    // all key and no value.
    std::size_t at = text.find(separator);
    return at == std::string::npos ? text : text.substr(0, at);
}

std::string RightOf(const std::string& text, const std::string& separator) {
    std::size_t at = text.find(separator);
    return at == std::string::npos ? std::string() : text.substr(at + separator.size());
}

// Cuts the first field off the front of text, so repeated calls walk through a list: "a,b" returns
// "a" and leaves "b". The last field leaves text empty, and so does "a,", so a trailing empty
// field cannot be told from the end.
std::string TakeField(std::string& text, const std::string& separator) {
    std::size_t at = text.find(separator);
    if (at == std::string::npos) {
        std::string all = text;
        text.clear();
        return all;
    }
    std::string field = text.substr(0, at);
    text = text.substr(at + separator.size());
    return field;
}

std::string GetKeyName(const std::string& line) {
    return LeftOf(line, "=");
}
std::string GetKeyValue(const std::string& line) {
    return RightOf(line, "=");
}

// Gives the first exact match, with case counting, or -1.
int ListIndexOfString(const std::vector<std::string>& list, const std::string& text) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == text) return int(i);
    return -1;
}

std::string QuoteString(const std::string& text) {
    return "\"" + text + "\"";
}

std::string PadRight(const std::string& text, int length, const std::string& pad) {
    std::string out = text;
    // An empty pad would never lengthen the text, and the loop below would not end.
    if (pad.empty()) return out;
    // Length is counted in bytes, and a pad of several characters can overshoot: "ab" padded to 5
    // with "xy" becomes "abxyxy". Text already long enough is returned uncut.
    while (int(out.size()) < length)
        out += pad;
    return out;
}

std::string PadWithZeros(const std::string& text, int length) {
    return PadLeft(text, length, "0");
}

std::string PadLeft(const std::string& text, int length, const std::string& pad) {
    std::string out = text;
    if (pad.empty()) return out;
    // The same rules as in PadRight, at the front: "7" padded to 3 with "0" becomes "007".
    while (int(out.size()) < length)
        out = pad + out;
    return out;
}

void MillisecsToMinSec(float ms, int& minutes, int& seconds) {
    // The split works on the absolute value and the sign is put back on both parts. -90500 ms is
    // 90.5 s, which gives 1 and 30, then -1 and -30; the half second is dropped.
    float s = std::fabs(ms) / 1000.0f;
    int m = int(s / 60.0f);
    int sec = int(s - 60.0f * float(m));
    minutes = ms < 0 ? -m : m;
    seconds = ms < 0 ? -sec : sec;
}

std::string UpperAscii(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

bool IsValidPlayerName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    int characters = 0;
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up are negative and would fail the
        // control-character test, so every non-ASCII name would be refused.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\') return false;
        if ((u & 0xC0) != 0x80) ++characters; // a UTF-8 continuation byte adds no character
    }
    return characters <= MaxPlayerNameLength;
}

namespace {
// The length of the blank at `i` (a space, a tab, or the two bytes of a no-break space), or 0.
std::size_t blankAt(const std::string& s, std::size_t i) {
    // i must be below s.size(). A 0xC2 as the very last byte is no blank, because its second byte
    // is absent.
    if (s[i] == ' ' || s[i] == '\t') return 1;
    if (i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0xC2 &&
        static_cast<unsigned char>(s[i + 1]) == 0xA0)
        return 2;
    return 0;
}

// Maps one code point to the up to four that stand for it in a comparison; zeros are unused
// places. The table must be sorted by Code, since foldedLetters finds entries by binary search.
struct TNameKeyEntry {
    std::uint32_t Code;
    std::uint32_t Key[4];
};
// The combining class of a mark. This table must be sorted by Code as well, or markClass misses
// entries.
struct TMarkClass {
    std::uint32_t Code;
    int Class;
};
#include "app/NameKeyTable.inc"

int markClass(std::uint32_t code) {
    const auto* end = std::end(kMarkClasses);
    const auto* found = std::lower_bound(std::begin(kMarkClasses), end, code,
                                         [](const TMarkClass& m, std::uint32_t c) { return m.Code < c; });
    // lower_bound gives the first entry not below code, which may be a different one, so equality
    // is checked. A code without an entry has class 0 and counts as a letter.
    return found != end && found->Code == code ? found->Class : 0;
}

// The letters as they compare: each in its canonical decomposition (a base letter and its
// combining marks, so that "ë" written as one character or as "e" and a mark is the same),
// in lower case, with marks that stand together in their canonical order.
std::u32string foldedLetters(const std::string& text) {
    std::u32string folded;
    for (const std::uint32_t code : DecodeCodePoints(text)) {
        const auto* end = std::end(kNameKeys);
        const auto* found =
            std::lower_bound(std::begin(kNameKeys), end, code,
                             [](const TNameKeyEntry& e, std::uint32_t c) { return e.Code < c; });
        // A code point without an entry stands for itself.
        if (found == end || found->Code != code) {
            folded += char32_t(code);
            continue;
        }
        for (const std::uint32_t part : found->Key)
            if (part != 0) folded += char32_t(part);
    }
    // A stable sort of each run of marks by class; a mark of class 0 ends a run.
    for (std::size_t i = 0; i < folded.size();) {
        std::size_t j = i;
        while (j < folded.size() && markClass(folded[j]) != 0)
            ++j;
        // Marks of classes 230, 220, 230 become 220, 230, 230. The sort must be stable so that
        // marks of equal class keep their written order; swapping them would make different
        // letters compare as equal.
        std::stable_sort(folded.begin() + std::ptrdiff_t(i), folded.begin() + std::ptrdiff_t(j),
                         [](char32_t a, char32_t b) { return markClass(a) < markClass(b); });
        // With no mark at i the run is empty, and the step of one is what keeps the loop moving.
        i = j == i ? i + 1 : j;
    }
    return folded;
}

// The name as it reads: trimmed, inner runs of blanks as one space, letters as they compare.
std::u32string nameKey(const std::string& name) {
    const std::string trimmed = TrimPlayerName(name);
    std::string key;
    bool blank = false;
    for (std::size_t i = 0; i < trimmed.size();) {
        if (const std::size_t n = blankAt(trimmed, i)) {
            blank = true;
            i += n;
            continue;
        }
        // A run of blanks is only remembered, then written as one space when the next letter
        // arrives: "Ann", a space, a tab and "Lee" become "Ann Lee". The name is already trimmed,
        // so no space can come first.
        if (blank) key += ' ';
        blank = false;
        key += trimmed[i++];
    }
    return foldedLetters(key);
}
} // namespace

std::string TrimPlayerName(const std::string& name) {
    std::size_t begin = 0, end = name.size();
    // blankAt gives the width in bytes, so a no-break space is passed over whole and no half of it
    // stays behind.
    while (begin < end && blankAt(name, begin) > 0)
        begin += blankAt(name, begin);
    // From the end: a no-break space ends in 0xA0 after its 0xC2.
    for (;;) {
        if (end > begin && (name[end - 1] == ' ' || name[end - 1] == '\t'))
            --end;
        else if (end >= begin + 2 && blankAt(name, end - 2) == 2)
            end -= 2;
        else
            break;
    }
    // A name made of blanks only ends with begin equal to end and gives an empty string.
    return name.substr(begin, end - begin);
}

bool SamePlayerName(const std::string& a, const std::string& b) {
    return nameKey(a) == nameKey(b);
}

bool IsProfileFileName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // Only the last extension counts, and its case matters: "a.dat" passes, while "a.dat.bak" and
    // "a.DAT" do not.
    return dot != std::string::npos && name.compare(dot + 1, std::string::npos, "dat") == 0;
}

// --- files ---

int FileExists(const std::string& path) {
    // A folder of that name counts as existing too.
    return plat::fileExists(path) || plat::folderExists(path) ? 1 : 0;
}

std::string ReleaseName(const std::string& programPath) {
    // A debug build is named like "<game>debug.exe": its release name drops "debug".
    std::size_t slash = programPath.find_last_of("/\\");
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = programPath.substr(nameStart);
    // The last nine characters are "debug" and four more, which are not checked: "gamedebug.exe"
    // becomes "game.exe". Testing the name and not the path keeps a folder out of it; "debug/abc"
    // would match otherwise.
    if (name.size() >= 9 && name.compare(name.size() - 9, 5, "debug") == 0)
        return programPath.substr(0, programPath.size() - 9) + ".exe";
    return programPath;
}

std::string GetReleaseAppFile() {
    std::string path = plat::programPath();
    // When the system gives no program path, one is put together from the program folder.
    return ReleaseName(path.empty() ? plat::programFolder() + "ferrownib" : path);
}

// Returns the value of the first line whose key matches, with ASCII case ignored and section
// headers not looked at. An unreadable file, an absent key and an empty value all give "".
std::string ReadIniValue(const std::string& path, const std::string& key) {
    std::vector<std::string> lines;
    std::string error;
    if (!plat::readLines(path, lines, error)) return "";
    const std::string wanted = UpperAscii(key);
    for (const std::string& line : lines)
        if (line.find('=') != std::string::npos && UpperAscii(GetKeyName(line)) == wanted)
            return GetKeyValue(line);
    return "";
}

void WriteIniValue(const std::string& source, const std::string& target, const std::string& key,
                   const std::string& value) {
    std::vector<std::string> lines;
    std::string error;
    // The source is read in full before anything is written, so source and target may be the same
    // path. If it can't be read, the target is left alone.
    if (!plat::readLines(source, lines, error)) return;
    const std::string wanted = UpperAscii(key);
    std::string out;
    for (const std::string& line : lines) {
        // Each matching line is replaced, with its key in upper case; other lines keep their text.
        // A key that is not in the source is not added.
        if (UpperAscii(GetKeyName(line)) == wanted)
            out += wanted + "=" + value;
        else
            out += line;
        out += "\r\n";
    }
    if (plat::writeFileAtomic(target, out, error)) FileWritten(target);
}

void FileWritten(const std::string&) {}

namespace {
bool writePlayerFile(const std::string& path, const void* data, std::size_t size) {
    std::string error;
    // Exactly one outcome is reported per call, and FileWritten runs only once the new file is in
    // place.
    if (!plat::writeFileAtomic(path, data, size, error)) {
        ReportSaveFailure(path, error);
        return false;
    }
    SaveWorked(path);
    FileWritten(path);
    return true;
}
} // namespace

bool WritePlayerFile(const std::string& path, const std::string& bytes) {
    return writePlayerFile(path, bytes.data(), bytes.size());
}

bool WritePlayerFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return writePlayerFile(path, bytes.data(), bytes.size());
}

// --- drawing ---

void ResetDrawState() {
    if (plat::Renderer* r = renderer()) {
        r->setBlend(plat::Blend::Solid);
        r->setAlpha(1.0f);
        r->setColor(255, 255, 255);
    }
}

void FlipScreen(int flipSync) {
    presentWith(flipSync);
}

void FlipScreenSynced() {
    presentWith(1);
}

void FlipScreenAtOnce() {
    presentWith(0, {.HoldRate = false});
}

void ClearScreen(int r, int g, int b) {
    if (plat::Renderer* rd = renderer()) rd->clear(r, g, b);
}

void ClearScreenAndFlipSynced(int r, int g, int b) {
    ClearScreen(r, g, b);
    FlipScreenSynced();
}

// Draws a black rectangle over the whole screen: alpha 0 changes nothing and 1 gives black.
// Afterwards the blend is Alpha, the colour white and the alpha 1, whatever the caller had set.
void DimScreen(float alpha) {
    plat::Renderer* r = renderer();
    if (!r) return;
    r->setBlend(plat::Blend::Alpha);
    r->setColor(0, 0, 0);
    r->setAlpha(alpha);
    r->drawRect(0, 0, float(ScreenWidth), float(ScreenHeight));
    r->setColor(255, 255, 255);
    r->setAlpha(1.0f);
}

void DrawRectOutline(float x, float y, float w, float h) {
    plat::Renderer* r = renderer();
    if (!r) return;
    // The far edges lie at x + w - 1 and y + h - 1, so the outline stays inside the rectangle: x 5
    // and width 10 reach from 5 to 14.
    r->drawLine(x, y, x + w - 1, y);
    r->drawLine(x + w - 1, y, x + w - 1, y + h - 1);
    r->drawLine(x + w - 1, y + h - 1, x, y + h - 1);
    r->drawLine(x, y + h - 1, x, y);
}

void DrawRectWithShadow(float x, float y, float w, float h, const TShadowOffset* shadow) {
    plat::Renderer* r = renderer();
    if (!r) return;
    if (shadow) {
        // Copied before the colour turns black, because the rectangle is drawn in the caller's
        // colour. Its alpha is 1 when there is a shadow; without one, the caller's alpha stands.
        plat::DrawState before = r->state();
        r->setColor(0, 0, 0);
        r->setAlpha(shadow->Alpha);
        r->drawRect(x + shadow->X, y + shadow->Y, w, h);
        r->setColor(before.r, before.g, before.b);
        r->setAlpha(1.0f);
    }
    r->drawRect(x, y, w, h);
}

void DrawImageWithShadow(const plat::Image& image, float x, float y, const TShadowOffset* shadow) {
    plat::Renderer* r = renderer();
    if (!r) return;
    // With a shadow, the image is then drawn in white at full alpha and those settings remain;
    // without one, the caller's colour and alpha apply. The blend is the caller's in both cases.
    if (shadow) {
        r->setColor(0, 0, 0);
        r->setAlpha(shadow->Alpha);
        r->drawImage(image, x + shadow->X, y + shadow->Y, 0);
        r->setColor(255, 255, 255);
        r->setAlpha(1.0f);
    }
    r->drawImage(image, x, y, 0);
}

void DrawImageLight(const plat::Image& image, float x, float y, float intensity, float cr, float cg, float cb,
                    int frame) {
    plat::Renderer* r = renderer();
    if (!r) return;
    r->setBlend(plat::Blend::Light);
    // Each channel is the product cut to a whole number: intensity 0.5 and a factor of 1 give 127.
    // The alpha is not set here, so the caller's applies.
    r->setColor(int(intensity * 255.0f * cr), int(intensity * 255.0f * cg), int(intensity * 255.0f * cb));
    r->drawImage(image, x, y, frame);
    r->setBlend(plat::Blend::Alpha);
    r->setColor(255, 255, 255);
}

std::string ScreenshotName(int year, int month, int day, int hour, int minute, int second) {
    // A usual date and time make 32 characters, and snprintf would cut a longer result to the
    // buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d%02d%02d screenshot.png", year, month, day, hour,
                  minute, second);
    return buf;
}

bool SaveScreenshot(const std::string& folder) {
    plat::Renderer* r = renderer();
    if (!r) return false;
    plat::Pixels px;
    if (!r->readFramebuffer(px)) return false;
    // The file name is appended directly, so a folder passed in must end with a slash. An empty
    // one means the current directory, or "./" when that can't be found out.
    std::string base = folder;
    if (base.empty()) {
        char cwd[4096];
        base = ::getcwd(cwd, sizeof cwd) ? AddTrailingSlash(cwd) : std::string("./");
    }
    const plat::LocalTime t = plat::localTime();
    std::string error;
    return plat::savePng(base + ScreenshotName(t.year, t.month, t.day, t.hour, t.minute, t.second), px,
                         error);
}

// --- maths ---

int CalcAnimFrame(float counter, float length, int frames, int forward) {
    if (frames <= 0) return 0;
    // A zero length counts as a finished animation, which gives the last frame forward and the
    // first one backward.
    float c = length != 0 ? counter / length : 1.0f;
    // With counter 50, length 200 and 8 frames, c is 0.25: frame 2 forward, frame 6 backward.
    int frame = forward ? int(std::floor(c * float(frames))) : int(std::floor(float(frames) * (1.0f - c)));
    if (frame < 0) frame = 0;
    // At counter equal to length the forward result is `frames`, one past the end, so it is held
    // at the last frame.
    if (frame > frames - 1) frame = frames - 1;
    return frame;
}

float CalcMsPerFrame(float rate) {
    // A rate of 50 gives 20 ms; rate must not be 0.
    return 1000.0f / rate;
}

float SineEase(float x) {
    constexpr float kPi = 3.14159265358979f;
    // Runs from 0 to 1 as x does, slow at both ends: 0.25 gives about 0.15 and 0.5 gives 0.5.
    // Beyond that range the curve turns back, so x should stay within 0 to 1.
    return 0.5f + std::sin((x - 0.5f) * kPi) / 2.0f;
}

void ClampPercent(int& value) {
    if (value < 0) value = 0;
    if (value > 100) value = 100;
}

int NextPowerOfTwo(int n) {
    // 100 gives 128, 128 stays 128, and anything up to 1 gives 1. n must not exceed 2 to the power
    // of 30, as the next doubling overflows int.
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

bool RectsOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0
    // to 10 and one starting at 10 give false.
    return x1 < x2 + w2 && x2 < x1 + w1 && y1 < y2 + h2 && y2 < y1 + h1;
}

// --- system services ---

void EnsureSingleInstance(const std::string&) {
    // One copy per user: the lock lives in the per-user data folder for the whole run.
    static plat::InstanceLock lock;
    std::string error;
    const std::string folder = plat::userDataFolder(error);
    if (folder.empty()) {
        // No folder, no lock: a second copy could play the same players and save over them.
        plat::showNotice("Ferrow Nib", "Ferrow Nib cannot start. " + error + ".", true);
        ExitProgram(1);
        return;
    }
    const plat::LockOptions options{.RefuseNamedFile = DevSeams().Is(DevVar::LockRefused, "1")};
    // The function returns to play only with Held. Another copy holding the lock ends this one
    // with code 0, and a lock that can't be used ends it with code 1 after a notice.
    switch (lock.acquire(folder, options)) {
    case plat::LockResult::Held:
        // A lock file in the way is passed over; whoever looks finds why on the error stream.
        if (!lock.error().empty()) std::fprintf(stderr, "Ferrow Nib: %s\n", lock.error().c_str());
        return;
    case plat::LockResult::HeldElsewhere:
        std::fprintf(stderr, "Ferrow Nib is already running\n");
        std::fflush(stderr);
        // Must come before ExitProgram: the copy already running is asked to show itself while
        // this one still can ask.
        plat::InstanceLock::askHolderToFront(folder, options);
        ExitProgram(0);
        return;
    case plat::LockResult::Unusable:
        // Without a lock a second copy could play the same players and save over them.
        plat::showNotice("Ferrow Nib",
                         "Ferrow Nib cannot start: it cannot make sure that no other copy of it runs on " +
                             folder + ". " + lock.error(),
                         true);
        ExitProgram(1);
        return;
    }
}

void CentreWindow() {
    if (plat::hasBackend() && plat::backend().window().isOpen()) plat::backend().window().centre();
}

void MinimiseWindow() {
    // The window layer offers no minimise; the game switches this hotkey off.
}

void SetProcessPriority(int, int) {
    // Normal scheduling is kept: a game has no business raising its priority here.
}

bool GetDesktopSize(int& width, int& height) {
    // Without a backend, width and height keep the values they came in with.
    if (!plat::hasBackend()) return false;
    plat::backend().window().desktopSize(width, height);
    return true;
}
