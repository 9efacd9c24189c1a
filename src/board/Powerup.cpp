/*
 * Keeps the table of power-ups, moves charge into them and draws their slots. CreateArray builds
 * the table and InitArray then copies unlock state and level from the installed store, so they run
 * in that order. SendPowerupCharge launches particles through LaunchChargeParticle. The charge is
 * added only when one lands and OnChargeParticleArrive calls IncreaseCharge, which writes to the
 * store and refreshes the cached Ready flag. Draw reads that flag with the stored charge, and
 * needs Load to have found the pictures. InitPowerupColours must run before the first particle is
 * launched.
 */
#include "board/Powerup.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "board/BoardHost.h"
#include "board/GameGrid.h"
#include "board/GameParticles.h"
#include "board/VisualEffects.h"
#include "platform/Backend.h"
#include "platform/Renderer.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ParticleList.h"

TPowerupSave PowerupSave;
std::array<std::unique_ptr<TPowerup>, powerup::Count> Powerups;
TSineCounter PowerupGlowCounter;

namespace {

// What is fixed per type: the pointer strip's frame size, frames, run length and hot spot.
struct TPointerData {
    const char* file; // "" for none
    int w, h, frames, lengthMs, hotX, hotY;
};
// Rows are indexed by type, so their order must follow powerup::Type. Slide mode's row is empty,
// and its blank file name keeps both pointer loops from asking for a picture.
constexpr TPointerData kPointers[powerup::Count] = {
    {"Syringe", 64, 64, 5, 320, 8, 4},  {"Dropper", 46, 64, 6, 480, 3, 17}, {"", 0, 0, 0, 0, 0, 0},
    {"Leech", 48, 48, 1, 0, 24, 24},    {"zapper", 64, 80, 7, 480, 27, 31}, {"Adsec", 64, 64, 7, 467, 32, 15},
    {"Hammer", 80, 80, 3, 260, 24, 24}, {"Torch", 60, 60, 1, 0, 11, 9},
};

// DecodePicturesAhead and CreateArray both build the path here, so the picture queued ahead has
// the same name as the one loaded later. Callers check for an empty file name first.
std::string pointerFile(const TPointerData& d) {
    return Game.ImagePath + "HUD/Cursors/" + d.file + ".png";
}

constexpr int kChargeHead = 45, kChargeTrail = 22;
// A fixed amount at every level: a need of 100 takes 20 small particles, a need of 250 takes 50.
constexpr int kSmallCharge = 5;

// The charge particles' colours, by type (InitPowerupColours).
std::array<TColor, powerup::Count> PowerupColours;

// The ten slot pictures, found once by Load.
struct TSlotImages {
    TGameImagePtr Blank, Ready, CircleEmpty, CircleFull, Rim, EmptyFilling, Empty, ReadyL1, FillLine, Levels;
};
// Empty until Load runs; Draw skips pictures that are null. The parameter of PowerupInSlot has the
// same name and hides this one there.
TSlotImages slot;

bool ValidType(int type) {
    return type >= 0 && type < powerup::Count;
}

} // namespace

namespace {
// A plain pointer that owns nothing: an installed store must outlive its use here, or be replaced
// through SetPowerupStore first.
IPowerupStore* installedStore = &PowerupSave;
}

IPowerupStore& PowerupStore() {
    return *installedStore;
}

void SetPowerupStore(IPowerupStore* store) {
    installedStore = store != nullptr ? store : &PowerupSave;
}

int IPowerupStore::PowsUnlocked() const {
    int n = 0;
    for (int i = 0; i < powerup::Count; ++i)
        n += IsUnlocked(i) ? 1 : 0;
    return n;
}

// The table keeps ownership. Running CreateArray again replaces the entries, so a pointer taken
// from here must not be held across it.
TPowerup* PowerupInSlot(int slot) {
    return slot >= 0 && slot < powerup::Count ? Powerups[std::size_t(slot)].get() : nullptr;
}

int TPowerup::Charge() const {
    return PowerupStore().ChargeOf(ArrayIndex);
}

const std::string& TPowerup::ToolTipAtLevel(bool relaxed) const {
    const std::size_t level = std::size_t(std::clamp(Level, 0, powerup::Levels - 1));
    return relaxed ? RelaxedToolTip[level] : ToolTip[level];
}

// Level indexes MaxCharge unclamped, so it must already be within 0..2; InitArray sees to that.
// The test is "at least" because a charge can overshoot the need.
bool TPowerup::CalcReady() {
    Ready = Charge() >= MaxCharge[std::size_t(Level)];
    return Ready;
}

// Ready is set directly, without CalcReady, since each level's need is above zero.
void TPowerup::ClearCharge() {
    PowerupStore().SetCharge(ArrayIndex, 0);
    Ready = false;
}

// The board is told only on the change from not ready to ready. With a need of 100, going from 98
// to 103 sets the flag, and the next 5 does not. The sum is not capped at the need.
void TPowerup::IncreaseCharge(TGameGrid& board, int amount) {
    const bool before = Ready;
    PowerupStore().SetCharge(ArrayIndex, Charge() + amount);
    CalcReady();
    if (!before && Ready) board.PowerupCharged = 1;
}

// Levels count from 0, and level 0 gives 0 here because its need is the base charge itself.
// Results are cut, not rounded: base 250 gives 375 at level 1 and 437 (from 437.5) at level 2. The
// three types with smaller factors go from 600 to 750 and 839, or from 400 to 500 and 559.
int TPowerup::GetMultipliedMaxCharge(int type, int level) {
    if (!ValidType(type) || (level != 1 && level != 2)) return 0;
    const bool small = type == powerup::SlideMode || type == powerup::Adsec || type == powerup::Torch;
    const float factor =
        level == 1 ? (small ? Level2Small : Level2Multiplier) : (small ? Level3Small : Level3Multiplier);
    // The base in floating point times the single-precision factor, truncated: 600 × 1.4f
    // gives 839.99…, so 839.
    return int(double(PowerupBaseCharge[std::size_t(type)]) * double(factor));
}

// Unlocked slots are packed at the front and the rest stay 0: with slots 1 and 4 unlocked the
// result is {1, 4, 0, ...}. As 0 is also a real slot, callers must take the length from
// PowsUnlocked.
std::array<int, powerup::Count> TPowerup::GetPowsArray() {
    std::array<int, powerup::Count> out{};
    int n = 0;
    for (int i = 0; i < powerup::Count; ++i)
        if (PowerupStore().IsUnlocked(i)) out[std::size_t(n++)] = i;
    return out;
}

void TPowerup::DecodePicturesAhead() {
    for (int i = 0; i < powerup::Count; ++i) {
        const TPointerData& d = kPointers[PowerupSlotToType[std::size_t(i)]];
        if (d.file[0] != '\0') DecodePictureAhead(pointerFile(d));
    }
}

// New entries start inactive, at level 0 and not ready; InitArray brings in the saved state
// afterwards.
void TPowerup::CreateArray(const TResources& resources, const std::function<void()>& step,
                           const TTableOptions& options) {
    for (int i = 0; i < powerup::Count; ++i) {
        auto p = std::make_unique<TPowerup>();
        p->ArrayIndex = i;
        p->MappedIndex = PowerupSlotToType[std::size_t(i)];
        const int type = p->MappedIndex;
        // Text keys count from 1, so type 0 looks up "Powerup1 Name" and its first tip is
        // "Powerup1 Tooltip Level 1".
        const std::string key = "Powerup" + std::to_string(type + 1);
        p->Name = resources.TextOrKey(key + " Name");
        for (int j = 1; j <= powerup::Levels; ++j) {
            const std::string tip = key + " Tooltip Level " + std::to_string(j);
            p->ToolTip[std::size_t(j - 1)] = resources.TextOrKey(tip);
            p->RelaxedToolTip[std::size_t(j - 1)] = type == powerup::Adsec
                                                        ? resources.TextOrKey(tip + " Relaxed")
                                                        : p->ToolTip[std::size_t(j - 1)];
        }
        // Two columns, filled row by row: slot 5 is column 1 of row 2, at x = 3 + 52 = 55 and y =
        // 399 + 100 = 499.
        p->x = 3 + gapw * (i % 2);
        p->y = 399 + gaph * (i / 2);
        const TPointerData& d = kPointers[type];
        p->AnimW = d.w;
        p->AnimH = d.h;
        p->PointerAnimFrames = d.frames;
        p->PointerAnimLength = d.lengthMs;
        p->PointerX = d.hotX;
        p->PointerY = d.hotY;
        // Level 0 takes the base as it is; the other two entries are multiplied. MaxCharge is
        // indexed by Level everywhere else.
        p->MaxCharge = {PowerupBaseCharge[std::size_t(type)], GetMultipliedMaxCharge(type, 1),
                        GetMultipliedMaxCharge(type, 2)};
        if (options.LoadPointers && d.file[0] != '\0')
            p->PointerImage =
                TGameImage::CreateAuto(pointerFile(d), d.w, d.h, 0, d.frames, plat::IMG_DEFAULT_FLAGS, 1);
        // The slot's centre, which charge particles fly to. It is derived from x and y, so it has
        // to be set again if they change.
        p->cx = p->x + w2;
        p->cy = p->y + h2;
        p->ImageFrame = type;
        // The entry is in the table before step is called, so the callback can already find it
        // there.
        Powerups[std::size_t(i)] = std::move(p);
        if (step) step();
    }
    InitGlow();
}

void TPowerup::InitArray() {
    for (int i = 0; i < powerup::Count; ++i) {
        TPowerup* p = PowerupInSlot(i);
        if (p == nullptr) continue;
        if (PowerupStore().IsUnlocked(i)) {
            // A level out of range in a save file is kept within the table.
            p->Level = std::clamp(PowerupStore().LevelOf(i), 0, powerup::Levels - 1);
            p->CalcReady();
            p->Active = true;
        } else {
            // Level and Ready keep their previous values here; Draw tests Active before it looks
            // at either.
            p->Active = false;
        }
    }
}

// One counter serves all slots, so ready slots glow with the same strength in a frame.
void TPowerup::InitGlow() {
    PowerupGlowCounter.Init(0.0f, 180.0f, 0.8f, 0);
}

bool TPowerup::Load(const TResources& resources) {
    slot.Blank = resources.ImageOrNull("PowBlank");
    slot.Ready = resources.ImageOrNull("PowReady");
    slot.CircleEmpty = resources.ImageOrNull("BackgroundCircleEmpty");
    slot.CircleFull = resources.ImageOrNull("BackgroundCircleFull");
    slot.Rim = resources.ImageOrNull("CircleRim");
    slot.EmptyFilling = resources.ImageOrNull("PowEmptyFilling");
    slot.Empty = resources.ImageOrNull("PowEmpty_L1");
    slot.ReadyL1 = resources.ImageOrNull("PowReady_L1");
    slot.FillLine = resources.ImageOrNull("FillLine");
    slot.Levels = resources.ImageOrNull("Power_levels");
    bool all = true;
    // The loop carries on past a missing picture, so the others are still precached. FillLine is
    // left out of the precaching and only checked in the result.
    for (const TGameImagePtr* img : {&slot.Blank, &slot.Ready, &slot.CircleEmpty, &slot.CircleFull, &slot.Rim,
                                     &slot.EmptyFilling, &slot.Empty, &slot.ReadyL1, &slot.Levels}) {
        if (*img)
            (*img)->Precache();
        else
            all = false;
    }
    return all && slot.FillLine != nullptr;
}

// There are four looks: locked, ready, empty and partly charged. Blend and alpha are renderer
// state, so each branch that changes them puts back normal blending and full alpha before the
// level mark is drawn.
void TPowerup::Draw(const TPowerupHand& hand, float off) const {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    const float sx = float(x) + off, sy = float(y);
    auto draw = [&r](const TGameImagePtr& img, float px, float py, int frame) {
        if (img && img->image) r.drawImage(*img->image, px, py, frame);
    };
    // Rows top..bottom of a frame at (px, py + top).
    auto rows = [&r](const TGameImagePtr& img, float px, float py, float top, float bottom, int frame) {
        if (!img || !img->image || bottom <= top) return;
        r.drawImageRect(*img->image, px, py + top, float(bitmapw), bottom - top, 0.0f, top, float(bitmapw),
                        bottom - top, frame);
    };
    r.setBlend(plat::Blend::Alpha);
    r.setAlpha(1.0f);
    if (!Active) {
        draw(slot.Blank, sx, sy, ImageFrame);
        return;
    }
    const bool underMouse = hand.PowerupUnderMouse == ArrayIndex;
    if (Ready) {
        const float rx = sx + float(Readyoff), ry = sy + float(Readyoff);
        draw(slot.Ready, rx, ry, 0);
        r.setBlend(plat::Blend::Light);
        // The halo is drawn a second time in light blending over the normal one, and this alpha
        // makes its brightness follow the glow counter.
        r.setAlpha(PowerupGlowCounter.ratio / 8.0f);
        draw(slot.Ready, rx, ry, 0);
        if (underMouse) {
            r.setAlpha(0.3f);
            draw(slot.Ready, rx, ry, 0);
        }
        r.setBlend(plat::Blend::Alpha);
        r.setAlpha(1.0f);
        draw(slot.ReadyL1, sx, sy, ImageFrame);
        if (underMouse) {
            r.setBlend(plat::Blend::Light);
            r.setAlpha(0.3f);
            draw(slot.ReadyL1, sx, sy, ImageFrame);
        }
        r.setBlend(plat::Blend::Alpha);
        r.setAlpha(1.0f);
    } else if (Charge() <= 0) {
        draw(slot.Empty, sx, sy, ImageFrame);
    } else {
        // The charge maps to 0..39 rows, plus 4, so even a tiny charge shows. With 125 of 250,
        // 19.5 rounds to 20 and fill is 24: rows 0 to 24 come from the empty circle and rows 24 to
        // 48 from the full one.
        const float f = std::round(float(Charge()) / float(MaxCharge[std::size_t(Level)]) * 39.0f);
        const float fill = f + 4.0f;
        rows(slot.CircleEmpty, sx, sy, 0.0f, 48.0f - fill, 0);
        rows(slot.CircleFull, sx, sy, 48.0f - fill, 48.0f, 0);
        if (slot.FillLine && slot.FillLine->image) {
            // The line follows the chord of the circle at the fill's height.
            const float d = 23.5f - fill;
            const float hh = std::sqrt(std::max(0.0f, 21.0f * 21.0f - d * d));
            const float x0 = 24.0f - hh;
            const float width = 48.5f - 2.0f * x0;
            if (width > 0.0f)
                r.drawImageRect(*slot.FillLine->image, sx + x0 - 0.5f, sy + 46.0f - fill, width, 2.0f,
                                x0 - 0.5f, 0.0f, width, 2.0f);
        }
        draw(slot.Rim, sx, sy, ImageFrame);
        // The icon's bright part starts one row higher than the circle's fill. Both icon halves
        // use fill2, so they meet without a gap.
        const float fill2 = fill + 1.0f;
        rows(slot.ReadyL1, sx, sy, 48.0f - fill2, 48.0f, ImageFrame);
        rows(slot.EmptyFilling, sx, sy, 0.0f, 48.0f - fill2, ImageFrame);
    }
    draw(slot.Levels, sx - 2.0f, sy + 32.0f, Level);
}

// The order follows powerup::Type. Particles copy their colour at launch, so a later change does
// not reach those already flying.
void InitPowerupColours() {
    PowerupColours = {TColor(255, 150, 150, 1.0f), TColor(255, 255, 150, 1.0f), TColor(150, 255, 150, 1.0f),
                      TColor(150, 255, 255, 1.0f), TColor(150, 150, 255, 1.0f), TColor(255, 150, 255, 1.0f),
                      TColor(255, 200, 100, 1.0f), TColor(100, 200, 255, 1.0f)};
}

// Gives 3 + 2 × level, so level 2 reaches 7; before the table exists it answers 3. The type is
// used as a slot number, which holds because PowerupSlotToType maps each slot to itself.
int CalcBugZapperChainLength() {
    const TPowerup* p = PowerupInSlot(powerup::BugZapper);
    const int level = p != nullptr ? p->Level : 0;
    return 3 + 2 * std::clamp(level, 0, powerup::Levels - 1);
}

// ------------------------------------------------------------------ charging

void SendPowerupCharge(TGameGrid& board, float x, float y, int mask) {
    // Negative masks also take this path, so the shifts below work on a positive value.
    if (mask <= 0) {
        const std::array<int, powerup::Count> pows = TPowerup::GetPowsArray();
        const int n = std::min(PowerupStore().PowsUnlocked(), powerup::Count);
        for (int i = 0; i < n; ++i)
            LaunchChargeParticle(board, x, y, pows[std::size_t(i)], false);
        return;
    }
    // Each set bit is a slot: mask 18 (binary 10010) launches big particles to slots 1 and 4, and
    // the loop stops once no higher bit is left. Unlock state is not looked up on this path.
    for (int i = 0; i < powerup::Count && (mask >> i) != 0; ++i)
        if ((mask & (1 << i)) != 0)
            LaunchChargeParticle(board, x, y, PowerupSlotToType[std::size_t(i)], true);
}

// Returns null, and brings no charge, when the table or the head layer does not exist.
TParticlePtr LaunchChargeParticle(TGameGrid& board, float x, float y, int type, bool big) {
    TPowerup* p = PowerupInSlot(type);
    TParticleList* heads = ParticleLayer(3);
    if (p == nullptr || heads == nullptr) return nullptr;
    IBoardRandom& rnd = BoardRandom();
    // The start is scattered by up to 12 pixels each way so particles from one item do not
    // overlap. The direction below is worked out from this scattered point, so the flight still
    // ends at the slot's centre.
    const float px = x + rnd.UniformFloat(-12.0f, 12.0f), py = y + rnd.UniformFloat(-12.0f, 12.0f);
    const float speed = 2.0f + rnd.UniformFloat(0.0f, 0.5f);
    const float ox = float(p->cx) - px, oy = float(p->cy) - py;
    const float dist = std::sqrt(ox * ox + oy * oy);
    // The offset is scaled to the speed: 30 across and 40 down is a distance of 50, so speed 2
    // gives (1.2, 1.6). A start exactly on the target would divide by zero, hence the zero case.
    const float dx = dist > 0.0f ? ox / dist * speed : 0.0f, dy = dist > 0.0f ? oy / dist * speed : 0.0f;
    const float scale = big ? 2.0f : 1.0f;
    TParticlePtr head = heads->AddNew(int(px), int(py), GameParticles.Image(kChargeHead),
                                      {.Dx = dx, .Dy = dy, .LightBlend = true, .Scale = scale});
    // AddNew was given whole pixels; this puts the fraction back, so the start agrees with the
    // direction.
    head->SetPosition(px, py);
    head->NoOutOfBounds = true;
    const TColor& c = PowerupColours[std::size_t(type)];
    head->Color = TColor::Create(c.R, c.G, c.B, 1.0f);
    if (const TParticleData* d = GameParticles.Get(kChargeHead); d != nullptr && d->Frames > 1)
        head->SetupAnim(3, 150, {.PingPong = true});
    // The three Data fields carry type, charge and size to OnChargeParticleArrive, which must read
    // them in the same order.
    head->Data1 = type;
    // The amount is fixed at launch, by the level at that moment. The division drops the
    // remainder: a need of 437 gives 87, so five big particles bring 435 and a little more is
    // still needed.
    head->Data2 = big ? p->MaxCharge[std::size_t(p->Level)] / 5 : kSmallCharge;
    head->Data3 = big ? 1 : 0;
    head->DestX = p->cx;
    head->DestY = p->cy;
    // The board is captured by reference, so it must outlive the particle.
    head->DestinationReached = [&board](TParticle& h) { OnChargeParticleArrive(board, h); };
    // The trail starts at the same point with the same velocity, so it keeps up with the head. It
    // is only decoration: without its layer the head still flies and delivers its charge.
    if (TParticleList* trails = ParticleLayer(2)) {
        TParticlePtr trail = trails->AddNew(
            int(px), int(py), GameParticles.Image(kChargeTrail),
            {.Dx = dx, .Dy = dy, .LightBlend = true, .Rotate = 1, .RotationSpeed = 5.0f, .Scale = scale});
        trail->SetPosition(px, py);
        trail->NoOutOfBounds = true;
        trail->Alpha = 0.7f;
        trail->Color = head->Color;
        head->AttachedParticle = trail;
    }
    return head;
}

void OnChargeParticleArrive(TGameGrid& board, TParticle& head) {
    // The charge is added before any effect, so it counts even when the particle layer is absent.
    if (TPowerup* p = PowerupInSlot(head.Data1)) p->IncreaseCharge(board, head.Data2);
    const bool big = head.Data3 != 0;
    // The burst is centred on the target, not on the head's own position.
    const float x = float(head.DestX), y = float(head.DestY);
    if (TParticleList* layer = ParticleLayer(2)) {
        const TColor& c = PowerupColours[std::size_t(std::clamp(head.Data1, 0, powerup::Count - 1))];
        // Both effect particles share this setup and differ in picture, spin and growth; the ring
        // of a big particle starts twice as large and grows twice as fast.
        auto add = [&](int picture, float rotation, float scale, float growth) {
            TParticlePtr q = layer->AddNew(int(x), int(y), GameParticles.Image(picture),
                                           {.LightBlend = true,
                                            .Rotate = 1,
                                            .RotationSpeed = rotation,
                                            .Scale = scale,
                                            .ScaleSpeed = growth});
            q->Color = TColor::Create(c.R, c.G, c.B, 1.0f);
            q->SetFade(0, 150, 100);
            return q;
        };
        TParticlePtr flash = add(kChargeHead, 2.0f, 1.0f, 0.04f);
        flash->ImageFrame = 3;
        TParticlePtr ring = add(kChargeTrail, 5.0f, big ? 1.0f : 0.5f, big ? 0.08f : 0.04f);
        ring->Alpha = 0.7f;
        SpawnChargeSparks(x, y, big ? 12 : 4, c);
    }
    head.Kill();
    // Particles often land close together, so the sound plays only when the counter is 0 and then
    // sets it to 15. Later arrivals stay silent until it is back at 0; nothing in this function
    // counts it down.
    if (board.MedicalParticleSoundCounter == 0) {
        board.PlayBoardSound("Medical Particle Hit");
        board.MedicalParticleSoundCounter = 15;
    }
}
