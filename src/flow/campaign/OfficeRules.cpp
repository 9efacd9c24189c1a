/*
 * Derives what the office shows and allows from the save data and the disease tables, keeping no
 * state and changing neither. DiseaseStateOf and LevelWon turn raw save numbers into answers that
 * hold for a bad index too, and the progress, list and choice rules build on them. The hot spot
 * functions shift a level's rectangle from the scanner's screen to the whole screen, and the name
 * box is then fitted around that result.
 */
#include "flow/campaign/OfficeRules.h"

#include <algorithm>

#include "app/FrameGlobals.h"
#include "board/Disease.h"
#include "flow/save/SaveData.h"

namespace {

// On the screen a hot spot lies inside the scanner's screen.
constexpr int kHotSpotX = 326, kHotSpotY = 144;

const TDisease* diseaseAt(int disease) {
    if (disease < 0 || disease >= DiseaseCount || disease >= TDisease::MaxDiseases) return nullptr;
    return Diseases[std::size_t(disease)].get();
}

} // namespace

TDiseaseState DiseaseStateOf(const TSaveData& save, int disease) {
    if (disease < 0 || disease >= TSaveData::MaxDiseases) return TDiseaseState::Locked;
    const int s = save.DiseasesUnlocked[std::size_t(disease)];
    // The range is tested before the cast, so a stored number such as 7 or -1 reads as Locked
    // instead of becoming a state without a name.
    return s >= 0 && s <= 3 ? TDiseaseState(s) : TDiseaseState::Locked;
}

bool LevelWon(const TSaveData& save, const TLevel& level) {
    if (level.Number <= 0 || level.Number >= TSaveData::MaxLevelStats) return false;
    return save.LevelStats[std::size_t(level.Number)].Completed == 1;
}

TAilmentProgress CalcAilmentProgress(const TSaveData& save, bool justCured) {
    TAilmentProgress p;
    int open = 0;
    // Counts the unbroken run from the start: stored states 3, 3, 1, 0, 2 give open = 3 and
    // deciding = 2, and the later 2 is ignored. With nothing open, deciding is -1.
    while (open < TSaveData::MaxDiseases && save.DiseasesUnlocked[std::size_t(open)] > 0)
        ++open;
    const int deciding = open - 1;
    const int groups = std::clamp(AilmentCount, 0, TDisease::MaxAilments);
    // Leaving here keeps groups - 1 from becoming the index -1 below.
    if (groups == 0) return p;
    int g = 0;
    // With group ends 2 and 5 and deciding = 3, group 0 is passed and group 1 chosen. The cure
    // test stands before the break because an equal end also stops the loop.
    for (; g < groups; ++g) {
        const int end = AilmentEnd[std::size_t(g)];
        if (justCured && deciding == end) p.AilmentCured = true;
        if (end >= deciding) break;
    }
    // Past the last group's end there is no group: the last one is shown.
    p.NibFrame = std::min(g, groups - 1);
    // The ends are inclusive, so a group starts one past the previous end: with ends 2 and 5,
    // group 1 covers diseases 3 to 5.
    const int first = p.NibFrame == 0 ? 0 : AilmentEnd[std::size_t(p.NibFrame - 1)] + 1;
    const int last = AilmentEnd[std::size_t(p.NibFrame)];
    int won = 0, all = 0;
    for (int d = std::max(first, 0); d <= last; ++d) {
        const TDisease* disease = diseaseAt(d);
        if (!disease) continue;
        for (int i = 0; i < disease->LevelCount && i < TDisease::MaxLevels; ++i) {
            const TLevel* level = disease->Levels[std::size_t(i)].get();
            if (!level) continue;
            ++all;
            if (LevelWon(save, *level)) ++won;
        }
    }
    p.GaugeRatio = all > 0 ? float(won) / float(all) : 0.0f;
    return p;
}

std::vector<TDiseaseLine> DiseaseListLines(const TSaveData& save, int current, bool hideNext) {
    std::vector<TDiseaseLine> lines;
    const int count = std::clamp(DiseaseCount, 0, TDisease::MaxDiseases);
    for (int d = 0; d < count; ++d) {
        const bool hidden =
            DiseaseStateOf(save, d) == TDiseaseState::Locked || (hideNext && d == current + 1);
        const TDisease* disease = diseaseAt(d);
        TDiseaseLine line;
        line.Locked = hidden;
        // Every line carries its number, so a reached disease reads like the ones to come.
        line.Text = std::to_string(d + 1) + ". " + (hidden || !disease ? std::string("???") : disease->Name);
        lines.push_back(std::move(line));
    }
    return lines;
}

THotSpotBox HotSpotRect(const TLevel& level) {
    return {kHotSpotX + level.X, kHotSpotY + level.Y, level.W, level.H};
}

THotSpotBox HotSpotHitBox(const TLevel& level) {
    return {kHotSpotX - 1 + level.X, kHotSpotY - 1 + level.Y, level.W + 2, level.H + 2};
}

int HotSpotCentreX(const TLevel& level) {
    return kHotSpotX + level.X + level.W / 2;
}

int HotSpotCentreY(const TLevel& level) {
    return kHotSpotY + level.Y + level.H / 2;
}

THotSpotBox HotSpotNameBox(const TLevel& level, int textW, int textH,
                           const std::vector<THotSpotBox>& others) {
    const THotSpotBox spot = HotSpotRect(level);
    const int w = textW + 13, h = textH + 13, gap = 3;
    const int cx = HotSpotCentreX(level), cy = HotSpotCentreY(level);
    // The upper place starts 31 pixels above the spot (144 - 113) whatever the text's height. Text
    // 15 high makes a box of 28 and leaves a gap of 3, and text higher than 18 would reach into
    // the spot.
    const THotSpotBox places[] = {
        {cx - 7 - textW / 2, level.Y + 113, w, h},         // above
        {cx - 7 - textW / 2, spot.Y + spot.H + gap, w, h}, // below
        {spot.X + spot.W + gap, cy - h / 2, w, h},         // right
        {spot.X - gap - w, cy - h / 2, w, h},              // left
    };
    const auto overlaps = [](const THotSpotBox& a, const THotSpotBox& b) {
        // The rings reach one pixel beyond a spot's rectangle.
        return a.X < b.X + b.W + 1 && b.X - 1 < a.X + a.W && a.Y < b.Y + b.H + 1 && b.Y - 1 < a.Y + a.H;
    };
    // The order of places is the order of preference. The fallback after the loop is not tested,
    // so it may cover a spot or leave the screen.
    for (const THotSpotBox& place : places) {
        const bool onScreen = place.X >= 0 && place.Y >= 0 && place.X + place.W <= ScreenWidth &&
                              place.Y + place.H <= ScreenHeight;
        if (onScreen && std::none_of(others.begin(), others.end(),
                                     [&](const THotSpotBox& o) { return overlaps(place, o); }))
            return place;
    }
    return places[0];
}

bool LevelChoosable(const TSaveData& save, const TLevel& level, TDiseaseState state, bool playOldLevels,
                    bool justCompleted) {
    // An unwon level passes whatever the disease's state, so the caller has to rule out locked and
    // unscanned diseases first, as TOfficeScreen::Manage does.
    if (!LevelWon(save, level)) return true;
    return playOldLevels && state == TDiseaseState::Cured && !justCompleted;
}

TLevelStart LevelStartFor(int level, bool firstStart) {
    return firstStart && (level == 1 || level == 2) ? TLevelStart::Instructions : TLevelStart::Game;
}
