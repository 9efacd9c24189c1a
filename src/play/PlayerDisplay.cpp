// The player's display and totals until the HUD and the profiles install theirs. The
// display's pictures, sounds and font are those of the level in play (the board's host).
#include "play/PlayerDisplay.h"

#include "app/ChannelArray.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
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
    const TSoundBank* bank = BoardHost().Resources().SoundBank.get();
    if (!board.Channels || !bank || !bank->Contains(name)) return;
    if (TGameSoundPtr sound = bank->Find(name)) board.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}

float IPlayerDisplay::ImageWidth(const std::string& image) const {
    const TGameImagePtr img = BoardHost().Resources().ImageOrNull(image);
    return img ? float(img->w) : 0.0f;
}

float IPlayerDisplay::ImageHeight(const std::string& image) const {
    const TGameImagePtr img = BoardHost().Resources().ImageOrNull(image);
    return img ? float(img->h) : 0.0f;
}

float IPlayerDisplay::TimeTextHeight() const {
    const TBitmapFontPtr& font = BoardHost().Resources().FontAbadiSmall;
    return font ? float(font->StringHeight("01:23")) : 0.0f;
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
