// The readers behind the fuzz targets. Each entry calls the reader's own function that
// returns its error instead of reporting it: no message box, no exit.
#include "FuzzEntries.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "app/IniFile.h"
#include "board/Disease.h"
#include "board/GameGrid.h"
#include "board/GameParticles.h"
#include "editor/EditorLoading.h"
#include "editor/LayoutWriter.h"
#include "flow/MainProgram.h"
#include "flow/campaign/YearFile.h"
#include "flow/front/IntroAnim.h"
#include "flow/save/BestLevelScores.h"
#include "flow/save/ProfileHooks.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/OggStream.h"
#include "toolkit/Profile.h"

namespace fuzz {

namespace {

std::vector<std::uint8_t> bytesOf(const std::uint8_t* data, std::size_t size) {
    return std::vector<std::uint8_t>(data, data + size);
}

std::vector<std::string> linesOf(const std::uint8_t* data, std::size_t size) {
    return plat::splitByteLines(bytesOf(data, size));
}

// The board the layout readers fill, made once and kept for every input.
TGameGrid& layoutGrid() {
    static TGameGrid board;
    static const bool made = (board.Reset(), true);
    (void)made;
    return board;
}

// That board, emptied.
TGameGrid& freshGrid() {
    TGameGrid& board = layoutGrid();
    board.Clear();
    return board;
}

void layoutText(const std::uint8_t* data, std::size_t size) {
    TFileError error;
    freshGrid().ReadLevelDownloadVersion(linesOf(data, size), error);
    layoutGrid().Clear();
}

void layoutProperties(const std::uint8_t* data, std::size_t size) {
    TFileError error;
    std::vector<std::string> warnings;
    freshGrid().ReadLevelOnlineVersion(linesOf(data, size), error, warnings);
    layoutGrid().Clear();
}

// A layout loaded into the editor and written out: what the editor writes of any layout
// the game accepts, the game reads back, and writing that again gives the same file.
void editorLayout(const std::uint8_t* data, std::size_t size) {
    TFileError error;
    if (!freshGrid().ReadLevelDownloadVersion(linesOf(data, size), error)) return;
    TEditorLevel level;
    TakeLoadedLayout(layoutGrid(), level);
    const std::string written = LayoutText(layoutGrid(), level);
    layoutGrid().GemList.ClearAll();
    const std::vector<std::uint8_t> bytes(written.begin(), written.end());
    if (!freshGrid().ReadLevelDownloadVersion(plat::splitByteLines(bytes), error)) {
        std::fprintf(stderr, "the editor wrote a layout the game refuses: line %d: %s\n", error.Line,
                     error.Reason.c_str());
        std::abort();
    }
    TEditorLevel again;
    TakeLoadedLayout(layoutGrid(), again);
    if (LayoutText(layoutGrid(), again) != written) {
        std::fprintf(stderr, "the layout changed when written a second time\n");
        std::abort();
    }
    layoutGrid().GemList.ClearAll();
    layoutGrid().Clear();
}

void disease(const std::uint8_t* data, std::size_t size) {
    std::vector<TLevelEntry> levels;
    TFileError error;
    ParseDiseaseFile(linesOf(data, size), levels, error);
}

void catalogue(const std::uint8_t* data, std::size_t size) {
    std::vector<TCatalogueEntry> diseases;
    TFileError error;
    ParseDiseaseCatalogue(linesOf(data, size), diseases, error);
}

void textTable(const std::uint8_t* data, std::size_t size) {
    TGameText table;
    TFileError error;
    if (table.Parse(plat::decodeText(bytesOf(data, size)), error)) table.FindString("Gunk");
}

void font(const std::uint8_t* data, std::size_t size) {
    TBitmapFont f;
    TFileError error;
    // Measuring walks the glyph slots the descriptor filled.
    if (f.ReadCheckedDescriptor(linesOf(data, size), error)) f.StringWidth("Ferrow Nib \xE2\x82\xAC 0123");
}

void settings(const std::uint8_t* data, std::size_t size) {
    // The format check of the start-up reads the same lines first.
    (void)SettingsStartWithVersion(linesOf(data, size));
    Game.Settings.IniFill();
    Game.Settings.Ini.Apply(linesOf(data, size));
    // The file's reader takes it a line at a time, in the pieces a read hands over.
    plat::LineSplitter lines(TIniFile::kLongestLine, [](std::string_view line, bool whole) {
        if (whole && !Game.Settings.Ini.ApplyLine(line)) (void)VersionIsNewer(line, "1.0");
    });
    for (std::size_t at = 0; at < size; at += 7)
        lines.feed(data + at, std::min<std::size_t>(7, size - at));
    lines.finish();
    Game.Settings.IniExtract();
    Game.Settings.IniFill();
    (void)Game.Settings.Ini.Text();
}

void particles(const std::uint8_t* data, std::size_t size) {
    std::vector<TParticleEntry> entries;
    TFileError error;
    ParseParticleList(plat::decodeText(bytesOf(data, size)), entries, error);
}

void strips(const std::uint8_t* data, std::size_t size) {
    std::vector<TIntroSectionLayout> sections;
    TFileError error;
    ParseAnimStripList(linesOf(data, size), sections, error);
}

void png(const std::uint8_t* data, std::size_t size) {
    plat::Pixels px;
    std::string error;
    if (plat::decodePng(bytesOf(data, size), px, error)) plat::imageFromPixels(std::move(px), -1);
}

void jpeg(const std::uint8_t* data, std::size_t size) {
    plat::Pixels px;
    std::string error;
    if (plat::decodeJpeg(bytesOf(data, size), px, error)) plat::imageFromPixels(std::move(px), -1);
}

void wav(const std::uint8_t* data, std::size_t size) {
    std::string error;
    plat::decodeWav(bytesOf(data, size), error);
}

void ogg(const std::uint8_t* data, std::size_t size) {
    std::string error;
    plat::decodeOgg(bytesOf(data, size), error);
}

// Music streamed while it plays: loaded, then read straight through as far as the data
// goes, and again at a few jumps (a loop back, the middle, the last stated frame).
void oggStream(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const plat::SoundPtr sound = plat::streamOgg(bytesOf(data, size), error);
    if (!sound || !sound->streamed()) return;
    auto stream = plat::SoundStream::open(sound);
    if (!stream) return;
    const std::size_t n = sound->frames();
    std::size_t i = 0;
    while (i < n && i < (std::size_t(1) << 20) && stream->frame(i))
        ++i;
    for (std::size_t at : {std::size_t(0), n / 2, n ? n - 1 : 0, i})
        stream->frame(at);
}

void profile(const std::uint8_t* data, std::size_t size) {
    TProfile p;
    InstallProfileHooks(p);
    plat::ByteReader in(bytesOf(data, size));
    std::string reason;
    p.Deserialize(in, reason);
}

void bestScores(const std::uint8_t* data, std::size_t size) {
    int found = 0;
    TBestLevelScores::Deserialize(bytesOf(data, size), 171, found);
}

void year(const std::uint8_t* data, std::size_t size) {
    TYearTables tables;
    TFileError error;
    ParseYearFile(linesOf(data, size), 30, tables, error);
}

} // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"layout_txt", layoutText},
        {"layout_properties", layoutProperties},
        {"editor_layout", editorLayout},
        {"disease", disease},
        {"catalogue", catalogue},
        {"text_table", textTable},
        {"font", font},
        {"settings", settings},
        {"particles", particles},
        {"strips", strips},
        {"png", png},
        {"jpeg", jpeg},
        {"wav", wav},
        {"ogg", ogg},
        {"ogg_stream", oggStream},
        {"profile", profile},
        {"best_scores", bestScores},
        {"year", year},
    };
    return targets;
}

Entry FindEntry(const std::string& name) {
    for (const Target& t : Targets())
        if (name == t.name) return t.entry;
    return nullptr;
}

} // namespace fuzz
