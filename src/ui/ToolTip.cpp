/*
 * Runs a hover timer and a fade level that together decide whether a text panel is shown. Collide,
 * called each tick, counts how long the pointer has rested, places the panel and moves the fade;
 * Draw then paints that state without advancing it. Text is wrapped once in SetText, so the font
 * and TextDrawWidth must be set before that call.
 */
#include "ui/ToolTip.h"

#include <algorithm>
#include <cmath>

#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/TextDraw.h"
#include "app/Utility.h"
#include "platform/Backend.h"
#include "ui/InputSnapshot.h"

void TToolTip::Collide(int over, const TInputSnapshot& input) {
    const int wasVisible = Visible;
    bool shows = false;
    if (over != 0) {
        CollideCounter += Delta;
        if (CollideCounter > float(CollideCounterMax)) {
            shows = true;
            Visible = 1;
            // Held at the limit so that the next tick's Delta takes it past again and the tip
            // stays up. Leaving the area resets the count to 0.
            CollideCounter = float(CollideCounterMax);
            // Plays only when the tip was hidden, so not on every tick it stays up.
            if (wasVisible == 0 && ToolTipSound && Game.Audio.Channels)
                Game.Audio.Channels->PlayGameSound(*ToolTipSound, nullptr, 1.0f, 0.0f);
        }
        // wasVisible is the state before this tick, so the place is still updated in the tick the
        // tip appears and fixed only afterwards.
        if (DrawUnderMouseCursor && (!SetCoordsOnceOnly || wasVisible == 0)) {
            const float mx = float(input.MouseX), my = float(input.MouseY);
            const float ph = float(Game.Mouse.h);
            const float pw = image ? float(image->w) : 0.0f, pht = image ? float(image->h) : 0.0f;
            // Goes above the pointer when the panel would reach the bottom edge: on a screen 600
            // high, pointer 550, pointer height 32, gap 5 and panel 60 make 647, so y becomes 485.
            if (AlwaysShowAboveMouse || my + ph + float(GapFromMouse) + pht >= float(ScreenHeight))
                y = my - float(GapFromMouse) - pht;
            else
                y = my + ph + float(GapFromMouse);
            x = mx + pw < float(ScreenWidth) ? mx + float(XOffset) : float(ScreenWidth) - pw;
        }
    } else {
        CollideCounter = 0.0f;
    }
    if (!shows) {
        // Visible stays set until the level reaches 0, which lets Draw show the fade; without Fade
        // the tip vanishes at once.
        if (Fade) FadeLevel -= FadeOutSpeed * Delta;
        if (!Fade || FadeLevel <= 0.0f) {
            FadeLevel = 0.0f;
            Visible = 0;
        }
    } else if (Fade) {
        FadeLevel = std::min(1.0f, FadeLevel + FadeInSpeed * Delta);
    }
}

void TToolTip::Kill() {
    ToolTipSound.reset();
}

void TToolTip::SetCollideCounterMax(int ms) {
    CollideCounterMax = int(Game.CalcAnimLength(ms));
}

bool TToolTip::SetText(const std::string& text) {
    // Keeps the words from changing on a panel that can still be seen.
    if (Fade && FadeLevel > 0.0f) return false;
    Text = text;
    TextWrapped = WordWrapLines(SplitLines(text), TextDrawWidth,
                                font && font->BitmapFont ? font->BitmapFont.get() : nullptr, 1.0f);
    return true;
}

bool TToolTip::Draw() {
    if (Visible != 1 || !plat::hasBackend()) return false;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    float oldFontAlpha = 1.0f;
    if (Fade) {
        r.setAlpha(FadeLevel);
        if (font && font->Color) {
            oldFontAlpha = font->Color->Alpha;
            // Scales the font's own alpha, so 0.8 at level 0.5 draws at 0.4. The old value is put
            // back at the end; otherwise each frame would multiply it again.
            font->Color->Alpha = FadeLevel * oldFontAlpha;
        }
    }
    if (image && image->image) r.drawImage(*image->image, x, y, 0);
    if (font && font->BitmapFont) {
        font->Apply();
        const float cx = x + (image ? image->w2 : 0.0f),
                    cy = y + (image ? image->h2 : 0.0f) + float(TextYOffset);
        // The centre is rounded to a whole pixel across.
        font->BitmapFont->DrawStringArray(TextWrapped, std::floor(cx + 0.5f), cy, true, false, 1, 0,
                                          font->Shadow ? 1 : 0, 0, 1);
        TColor().Restore();
    }
    if (Fade) {
        r.setAlpha(1.0f);
        TextAlpha = 1.0f;
        if (font && font->Color) font->Color->Alpha = oldFontAlpha;
    }
    return true;
}
