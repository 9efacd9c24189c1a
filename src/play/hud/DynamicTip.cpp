#include "play/hud/DynamicTip.h"

#include <cmath>
#include <utility>

#include "app/TextDraw.h"
#include "platform/Backend.h"
#include "platform/Renderer.h"

namespace {
constexpr int kLifeMs = 5000;
constexpr int kFlashOnMs = 667;
constexpr int kFlashOffMs = 333;
constexpr int kFadeMs = 500;
constexpr float kBobPixels = 10.0f;
} // namespace

std::shared_ptr<TDynamicTip> TDynamicTip::Create(TGameImagePtr picture, float px, float py,
                                                 const std::string& text, TDynamicTipStyle style) {
    auto tip = std::make_shared<TDynamicTip>();
    tip->Image = std::move(picture);
    tip->x = px;
    tip->y = py;
    if (!text.empty()) tip->Label = TLabel::CreateSpecial(text, px, py, 1, 0);
    if (style.Flash)
        tip->Flasher = TFlasher::Create(kLifeMs, kFlashOnMs, kFlashOffMs, 0);
    else
        tip->LifeCounter = TCounter::Create(kLifeMs, 1);
    if (style.Fade) tip->Fader = TCounter::Create(kFadeMs, 0);
    if (style.Direction != 0) {
        tip->PointingDirection = style.Direction;
        tip->SineCounter = TSineCounter::Create(0.0f, 180.0f, 0.9f, 0);
        tip->SineCounter->SetCounter(30.0f);
        // The text moves with its picture, where the picture stands (between pixels too).
        if (tip->Label) tip->Label->RoundCoords = 0;
    }
    return tip;
}

bool TDynamicTip::Manage() {
    if (Flasher) {
        if (Flasher->Manage()) {
            Flasher.reset();
            return Fade();
        }
    } else if (LifeCounter) {
        // A tip that does not flash and has a fade is never faded out: once its time is up it
        // stays as it is until its creator takes it away by its tag. Without a fade it goes.
        if (LifeCounter->Manage() && !Fader) {
            Kill();
            return true;
        }
    } else if (Fader && Fader->Active) {
        if (Fader->Manage()) {
            Kill();
            return true;
        }
    }
    if (SineCounter) SineCounter->Manage();
    return false;
}

bool TDynamicTip::Fade() {
    if (!Fader) {
        Kill();
        return true;
    }
    Fader->Activate();
    return false;
}

bool TDynamicTip::Draw() {
    if (!Image || (Flasher && Flasher->FlashState == 0)) return false;
    if (!plat::hasBackend()) return true;
    plat::Renderer& r = plat::backend().renderer();
    const float alpha = Fader && Fader->Active ? Fader->GetRatio() : 1.0f;
    // The bob goes by whole pixels: the picture changes only when the tip has moved one,
    // and each place comes round again, so the screen draws it once and then copies it in.
    const float offset =
        SineCounter ? std::round(float(PointingDirection) * kBobPixels * SineCounter->ratio) : 0.0f;
    r.setBlend(plat::Blend::Alpha);
    r.setAlpha(alpha);
    if (Image->image) r.drawImage(*Image->image, x + offset, y, 0);
    if (Label) {
        float labelAlpha = 1.0f;
        if (Label->Color) {
            labelAlpha = Label->Color->Alpha;
            Label->Color->Alpha = labelAlpha * alpha;
        }
        Label->Draw(offset, 0.0f, 1);
        if (Label->Color) Label->Color->Alpha = labelAlpha;
    }
    r.setAlpha(1.0f);
    TextAlpha = 1.0f;
    return true;
}

void TDynamicTip::Kill() {
    Flasher.reset();
    Fader.reset();
    LifeCounter.reset();
    Image.reset();
    Label.reset();
    SineCounter.reset();
}

std::shared_ptr<TDynamicTip> TDynamicTipList::AddNew(TGameImagePtr picture, float px, float py,
                                                     const std::string& text, TDynamicTipStyle style) {
    return Append(TDynamicTip::Create(std::move(picture), px, py, text, style));
}

void TDynamicTipList::Draw() {
    Walk([](TDynamicTip& tip) { tip.Draw(); });
}

void TDynamicTipList::Kill() {
    Walk([this](TDynamicTip& tip) {
        tip.Kill();
        Remove(&tip);
    });
}

void TDynamicTipList::Manage() {
    Walk([this](TDynamicTip& tip) {
        if (tip.Manage()) Remove(&tip);
    });
}

void TDynamicTipList::RemoveTaggedTip(const std::string& tag) {
    Walk([&](TDynamicTip& tip) {
        if (tip.Tag != tag) return;
        tip.Kill();
        Remove(&tip);
    });
}
