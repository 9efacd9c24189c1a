/*
 * Turns a comma-separated text list into a table of pictures that effects look up by number.
 * Load() empties the table, reads and checks the whole list, and starts on the pictures only when
 * the text has passed, so a refused list leaves the table empty. DecodePicturesAhead() runs the
 * same parser beforehand but keeps its failures to itself. Entries own their place in the table,
 * while the pictures are shared pointers that may outlive it.
 */
#include "board/GameParticles.h"

#include <algorithm>

#include "app/ErrorReport.h"
#include "app/Utility.h"
#include "board/TextFields.h"
#include "platform/Files.h"

TGameParticles GameParticles;

namespace {

// The list is split at line feeds, a carriage return before each dropped; a final line
// feed makes no empty last line.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> lines = board::SplitFields(text, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
    return lines;
}

// The slash stays on the result, so a file name can be appended directly:
// "Particles/particles.txt" gives "Particles/", and a bare name gives an empty folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Strips are cut from one picture: their sizes and counts stay far below what a picture
// the decoders accept could hold, so no arithmetic on them can overflow.
constexpr int kMaxFrameSize = 8192;
constexpr int kMaxFrames = 65536;
constexpr int kMaxAnimLength = 3600000;

// Works on the text of the name alone. At forward slashes only a whole part equal to ".." counts,
// so "x/../y.png" is refused while "a..b.png" passes.
bool insideFolder(const std::string& file) {
    if (file.empty() || file[0] == '/' || file[0] == '\\') return false;
    for (const std::string& part : board::SplitFields(file, '/'))
        if (part == "..") return false;
    return file.find("..\\") == std::string::npos;
}

} // namespace

std::unique_ptr<TParticleData> TParticleData::Create(const TGameImagePtr& image, int frames, int animLength) {
    auto data = std::make_unique<TParticleData>();
    data->Image = image;
    data->Frames = frames;
    data->AnimLength = animLength;
    return data;
}

// Gives up only this entry's share of the picture; whoever else holds the pointer keeps a usable
// image.
int TParticleData::Kill() {
    Image.reset();
    return 0;
}

// Load()'s result is dropped, so the caller gets a table even when the list was refused; Count is
// then 0.
std::unique_ptr<TGameParticles> TGameParticles::Create(const std::string& path) {
    auto table = std::make_unique<TGameParticles>();
    table->Load(path);
    return table;
}

// Destroys the entries, so pointers handed out by Get() must not be kept across a Clear() or a
// Load(), which starts with one.
int TGameParticles::Clear() {
    for (auto& entry : Data) {
        if (entry) entry->Kill();
        entry.reset();
    }
    Count = 0;
    return 0;
}

bool ParseParticleList(const std::string& utf8, std::vector<TParticleEntry>& out, TFileError& error) {
    out.clear();
    const std::vector<std::string> lines = splitList(utf8);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::vector<std::string> fields = board::SplitFields(lines[k], ',');
        // A prefix test on the first field. Only such lines are skipped: a blank line in the
        // middle has no picture name and so refuses the list.
        if (UpperAscii(fields[0]).rfind("REM", 0) == 0) continue;
        // Columns missing at the end of a line read as empty text instead of reaching past the
        // vector.
        const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
        const auto number = [&field](std::size_t i) { return board::ParseInt(field(i)); };
        // The initialisers follow the member order of TParticleEntry, so the columns are number,
        // file, width, height, first frame, frames, run length. "30,blob.png,64,64,0,8,400" is
        // picture 30 with 8 frames over 400 ms. Skipped lines still count towards Line, which
        // keeps it true to the file.
        TParticleEntry e{int(k) + 1, number(0), field(1),  number(2),
                         number(3),  number(4), number(5), number(6)};
        // On failure `out` still holds the entries before the bad line; both callers here discard
        // them.
        const auto fail = [&](const std::string& reason) {
            error = {e.Line, reason};
            return false;
        };
        if (e.Index < 0 || e.Index >= TGameParticles::MAX_IMAGES)
            return fail("index " + std::to_string(e.Index) + " is not 0 to " +
                        std::to_string(TGameParticles::MAX_IMAGES - 1));
        if (e.File.empty()) return fail("no picture file");
        if (!insideFolder(e.File))
            return fail("the picture \"" + e.File + "\" lies outside the list's folder");
        if (e.Frames < 0 || e.Frames > kMaxFrames)
            return fail("frame count " + std::to_string(e.Frames) + " is not 0 to " +
                        std::to_string(kMaxFrames));
        // Size and first frame matter only for strips. With 0 frames Load() takes the whole
        // picture and ignores them, so they go unchecked.
        if (e.Frames > 0 && (e.W <= 0 || e.W > kMaxFrameSize || e.H <= 0 || e.H > kMaxFrameSize ||
                             e.First < 0 || e.First > kMaxFrames))
            return fail("a strip needs a frame size of 1 to " + std::to_string(kMaxFrameSize) +
                        " pixels and a first frame of 0 to " + std::to_string(kMaxFrames));
        if (e.AnimLength < 0 || e.AnimLength > kMaxAnimLength)
            return fail("run length " + std::to_string(e.AnimLength) + " ms is not 0 to " +
                        std::to_string(kMaxAnimLength));
        out.push_back(std::move(e));
    }
    return true;
}

// Built on the first call and shared afterwards. Its numbers all lie below MAX_IMAGES, as the
// parser accepts no entry beyond that.
const std::vector<int>& TGameParticles::UsedNumbers() {
    static const std::vector<int> used = {1,  2,  4,  5,  6,  9,  10, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                          21, 22, 23, 25, 26, 27, 28, 29, 30, 40, 41, 42, 43, 45, 46, 47,
                                          48, 49, 51, 52, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71};
    return used;
}

void TGameParticles::DecodePicturesAhead(const std::string& path) {
    std::string text, error;
    std::vector<TParticleEntry> entries;
    TFileError parseError;
    if (!plat::readTextFile(plat::resolvePath(path), text, error) ||
        !ParseParticleList(text, entries, parseError))
        return;
    // The names are put together as in Load(), folder first, so both ask for the same files.
    const std::string folder = folderOf(path);
    for (const TParticleEntry& e : entries)
        DecodePictureAhead(folder + e.File);
}

int TGameParticles::Load(const std::string& path, const std::vector<int>& required) {
    Clear();
    std::string text;
    if (!ReadTextChecked(path, text)) return 1;
    std::vector<TParticleEntry> entries;
    TFileError error;
    if (!ParseParticleList(text, entries, error)) {
        ReportFileError("Particle list", path, error);
        return 1;
    }
    // Checked before the first picture is loaded, so an incomplete list costs no decoding and
    // leaves no half-filled table.
    for (int number : required) {
        const auto has = [number](const TParticleEntry& e) { return e.Index == number; };
        if (std::none_of(entries.begin(), entries.end(), has)) {
            ReportFileError("Particle list", path,
                            {0, "picture number " + std::to_string(number) + " is missing"});
            return 1;
        }
    }
    const std::string folder = folderOf(path);
    for (const TParticleEntry& e : entries) {
        auto image = std::make_shared<TGameImage>();
        if (e.Frames == 0)
            image->Load(folder + e.File, 0, 1);
        else
            image->LoadAnim(folder + e.File, e.W, e.H, e.First, e.Frames, 0, 1);
        // The parser has already limited Index to the table. When a number is listed twice the
        // later line wins, and the earlier entry lets go of its picture here.
        if (Data[std::size_t(e.Index)]) Data[std::size_t(e.Index)]->Kill();
        Data[std::size_t(e.Index)] = TParticleData::Create(image, e.Frames, e.AnimLength);
        Count += 1;
    }
    return 0;
}

// The table keeps ownership; the caller only borrows the pointer.
TParticleData* TGameParticles::Get(int index) const {
    if (index < 0 || index >= MAX_IMAGES) return nullptr;
    return Data[std::size_t(index)].get();
}

TGameImagePtr TGameParticles::Image(int index) const {
    const TParticleData* data = Get(index);
    return data != nullptr ? data->Image : nullptr;
}
