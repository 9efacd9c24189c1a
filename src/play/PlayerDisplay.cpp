// The player's display and totals until the HUD and the profiles install theirs.
#include "play/PlayerDisplay.h"

#include "app/ChannelArray.h"
#include "app/GameFonts.h"
#include "app/ImageBank.h"
#include "app/SoundBank.h"
#include "app/Utility.h"
#include "board/BoardEffects.h"
#include "board/GameGrid.h"

namespace {
IPlayerDisplay DefaultDisplay;
IPlayerDisplay* InstalledDisplay = &DefaultDisplay;
IPlayerTotals DefaultTotals;
IPlayerTotals* InstalledTotals = &DefaultTotals;
} // namespace

void IPlayerDisplay::LowTimeBeep(TGameGrid& board) {
    // On the board's pool, like the board's own sounds; its listeners hear it too.
    static const std::string name = "time low tick";
    BoardEffects().SoundPlayed(name);
    if (!board.Channels || !SoundBank || !SoundBank->Contains(name)) return;
    if (TGameSoundPtr sound = SoundBank->Find(name))
        board.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}

float IPlayerDisplay::ImageWidth(const std::string& image) const {
    const TGameImagePtr img = BankImageOrNull(image);
    return img ? float(img->w) : 0.0f;
}

float IPlayerDisplay::ImageHeight(const std::string& image) const {
    const TGameImagePtr img = BankImageOrNull(image);
    return img ? float(img->h) : 0.0f;
}

float IPlayerDisplay::TimeTextHeight() const {
    return FontAbadiSmall ? float(FontAbadiSmall->StringHeight("01:23")) : 0.0f;
}

IPlayerDisplay& PlayerDisplay() {
    return *InstalledDisplay;
}

void SetPlayerDisplay(IPlayerDisplay* display) {
    InstalledDisplay = display ? display : &DefaultDisplay;
}

IPlayerTotals& PlayerTotals() {
    return *InstalledTotals;
}

void SetPlayerTotals(IPlayerTotals* totals) {
    InstalledTotals = totals ? totals : &DefaultTotals;
}
