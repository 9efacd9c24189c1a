/*
 * Reads a strip list into sections and plays them against a countdown. ReadAnimData checks the
 * list and loads one picture per section; Init must follow, since it takes the length from the
 * last section; Start then lets Manage count down. Draw turns the remaining count into a frame,
 * finds the section that covers it and picks the picture within the strip. Lists count frames from
 * 1 but GetFrame counts from 0, hence the "+ 1" wherever the two meet.
 */
#include "flow/front/IntroAnim.h"

#include <cmath>

#include "app/Game.h"
#include "app/Utility.h"
#include "board/TextFields.h"
#include "platform/Backend.h"

namespace {

constexpr int kFields = 9;
// Far beyond any cartoon of the game, small enough that no sum or product overflows.
constexpr int kMaxFrames = 100000;
constexpr int kMaxFrameSide = 4096;
constexpr int kMaxStripFrames = 1024;

// Fills in the error and returns false, so that a check can report and give up in one statement.
bool fail(TFileError& error, int line, const std::string& reason) {
    error.Line = line;
    error.Reason = reason;
    return false;
}

// A strip lies beside its list: a plain name, perhaps in a sub-folder, never above.
bool plainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // Each part of the path is checked: "sub/jump" passes, while "../jump" and "sub\jump" do not.
    for (const std::string& part : board::SplitFields(name, '/'))
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos) return false;
    return true;
}

} // namespace

// Stops at the first faulty line; `out` then still holds the strips before it, so a caller must go
// by the result. A list with no strips is valid and gives an empty `out`.
bool ParseAnimStripList(const std::vector<std::string>& lines, std::vector<TIntroSectionLayout>& out,
                        TFileError& error) {
    out.clear();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = int(i) + 1;
        // Three characters are compared, so whatever follows END on the line is ignored, and a
        // shorter line is simply no match.
        if (line.compare(0, 3, "END") == 0) break;
        const std::vector<std::string> f = board::SplitFields(line, ',');
        // An empty line before END fails here as well; fields beyond the ninth are ignored.
        if (f.size() < std::size_t(kFields))
            return fail(error, number,
                        "a strip needs 9 fields: file, frames, place, size, strip length, loop");
        TIntroSectionLayout s;
        s.File = f[0];
        s.StartFrame = board::ParseInt(f[1]);
        s.EndFrame = board::ParseInt(f[2]);
        s.X = board::ParseInt(f[3]);
        s.Y = board::ParseInt(f[4]);
        s.Width = board::ParseInt(f[5]);
        s.Height = board::ParseInt(f[6]);
        s.AnimFrames = board::ParseInt(f[7]);
        // Just a capital "Y" loops; any other text, "y" included, plays the strip once.
        s.Loop = f[8] == "Y";
        if (!plainName(s.File))
            return fail(error, number, "the strip \"" + s.File + "\" is not a file beside the list");
        // These bounds give each section at least one frame and keep the offset in StripFrame from
        // going negative.
        if (s.StartFrame < 1 || s.EndFrame < s.StartFrame || s.EndFrame > kMaxFrames)
            return fail(error, number,
                        "the frames must run from 1 forward, up to " + std::to_string(kMaxFrames));
        if (s.Width < 1 || s.Height < 1 || s.Width > kMaxFrameSide || s.Height > kMaxFrameSide)
            return fail(error, number,
                        "a frame must be 1 to " + std::to_string(kMaxFrameSide) + " pixels a side");
        if (s.AnimFrames < 1 || s.AnimFrames > kMaxStripFrames)
            return fail(error, number, "a strip holds 1 to " + std::to_string(kMaxStripFrames) + " frames");
        if (std::abs(s.X) > kMaxFrames || std::abs(s.Y) > kMaxFrames)
            return fail(error, number, "the strip stands too far off the screen");
        out.push_back(std::move(s));
    }
    return true;
}

std::unique_ptr<TIntroSection> TIntroSection::Create(const std::string& path,
                                                     const TIntroSectionLayout& layout) {
    auto s = std::make_unique<TIntroSection>();
    s->Layout = layout;
    // Both ends count: frames 5 to 10 make a run of 6.
    s->RunFrames = layout.EndFrame - layout.StartFrame + 1;
    s->Load(path);
    return s;
}

void TIntroSection::Load(const std::string& path) {
    Image = TGameImage::CreateAuto(path + ".png", Layout.Width, Layout.Height, 0, Layout.AnimFrames,
                                   plat::IMG_DEFAULT_FLAGS, 0);
}

void TIntroSection::Kill() {
    Image.reset();
}

// With a start at frame 10 and a strip of 4 pictures, frame 15 is offset 5: a looping strip shows
// picture 1, another holds picture 3.
int TIntroSection::StripFrame(int frame) const {
    if (Layout.AnimFrames <= 1) return 0;
    const int k = frame - Layout.StartFrame;
    if (Layout.Loop) return k % Layout.AnimFrames;
    // A strip shorter than its run holds its last frame.
    return k < Layout.AnimFrames ? k : Layout.AnimFrames - 1;
}

std::unique_ptr<TIntroAnim> TIntroAnim::Create(const std::string& folder) {
    auto a = std::make_unique<TIntroAnim>();
    a->Path = AddTrailingSlash(folder);
    return a;
}

void TIntroAnim::ReadAnimData(const std::string& listPath) {
    // Cleared before reading, so a list that fails leaves no old sections behind.
    KillSections();
    std::vector<std::string> lines;
    if (!ReadLinesChecked(listPath, lines)) return;
    std::vector<TIntroSectionLayout> layouts;
    TFileError error;
    if (!ParseAnimStripList(lines, layouts, error)) {
        ReportFileError("Error loading file", listPath, error);
        return;
    }
    SetSections(layouts);
}

void TIntroAnim::SetSections(const std::vector<TIntroSectionLayout>& layouts) {
    KillSections();
    for (const TIntroSectionLayout& layout : layouts)
        Sections.push_back(TIntroSection::Create(Path + layout.File, layout));
}

// Sets the length and rewinds the countdown. The last section's end counts as the end of the whole
// cartoon, so the list must finish with the strip that runs longest. For example, 24 frames at 12
// a second are 2000 ms, which CalcAnimLength turns into ticks; a rate of 0 or less gives no
// length.
void TIntroAnim::Init(int visible, int framesPerSecond) {
    TotalFrames = Sections.empty() ? 0 : Sections.back()->Layout.EndFrame;
    const int ms = framesPerSecond > 0 ? int(1000.0 / double(framesPerSecond) * double(TotalFrames)) : 0;
    Length = Counter = double(Game.CalcAnimLength(ms));
    Visible = visible;
}

// Does not rewind: to play a second time, call Init first, or the next Manage ends the animation
// at once.
void TIntroAnim::Start() {
    Active = 1;
}

bool TIntroAnim::Manage() {
    if (Active == 0) return false;
    Counter -= double(Delta);
    if (Counter > 0.0) return false;
    Active = 0;
    // With HideWhenFinished off, Visible stays as Init set it and Draw goes on showing the last
    // frame.
    if (HideWhenFinished) Visible = 0;
    return true;
}

int TIntroAnim::GetFrame() const {
    if (TotalFrames <= 0) return 0;
    const double length = std::round(Length);
    // A length that rounds to 0 counts as already played and gives the last frame.
    if (length <= 0.0) return TotalFrames - 1;
    return CalcAnimFrame(float(Counter), float(length), TotalFrames, 0);
}

// Where sections overlap, the earlier one in the list wins; in a gap between them there is none,
// and Draw shows nothing.
const TIntroSection* TIntroAnim::CurrentSection() const {
    if (TotalFrames <= 0) return nullptr; // nothing to show, and nothing to divide by
    const int f = GetFrame() + 1;
    for (const auto& s : Sections)
        if (s->Layout.StartFrame <= f && f <= s->Layout.EndFrame) return s.get();
    return nullptr;
}

bool TIntroAnim::Draw(float x, float y) const {
    // Visible alone is enough to draw, which shows a still picture before Start and, if not
    // hidden, after the end.
    if (Active == 0 && Visible == 0) return false;
    const TIntroSection* s = CurrentSection();
    if (!s || !s->Image || !s->Image->image || !plat::hasBackend()) return false;
    plat::backend().renderer().drawImage(*s->Image->image, float(s->Layout.X) + x, float(s->Layout.Y) + y,
                                         s->StripFrame(GetFrame() + 1));
    return true;
}

// TotalFrames and the countdown stay as they are; with no sections left, CurrentSection finds none
// and Draw returns false.
void TIntroAnim::Kill() {
    KillSections();
}

void TIntroAnim::KillSections() {
    for (auto& s : Sections)
        s->Kill();
    Sections.clear();
}
