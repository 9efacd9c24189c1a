/*
 * Plays slides in the order they were added. Manage ticks the current slide and steps the index
 * when that slide reports its end; Draw shows the same slide and lays the bars over it. Both look
 * the slide up through GetCurrentSlide and do nothing once Finished is 1.
 */
#include "toolkit/SlideShow.h"

#include "app/Game.h"
#include "platform/Backend.h"

std::unique_ptr<TSlideShow> TSlideShow::Create() {
    return std::make_unique<TSlideShow>();
}

TSlidePtr TSlideShow::AddSlide(const std::string& file, int flags, int centred, TTransitionEffectPtr in,
                               TTransitionEffectPtr hold, TTransitionEffectPtr out, const std::string& name) {
    Slides.push_back(
        TSlide::Create(file, flags, centred, std::move(in), std::move(hold), std::move(out), name));
    return Slides.back();
}

void TSlideShow::Kill() {
    for (auto& s : Slides)
        s->Kill();
    // With no slides left GetCurrentSlide returns null, so Manage and Draw do nothing.
    Slides.clear();
}

TSlidePtr TSlideShow::GetCurrentSlide() const {
    if (CurrentSlide < 0 || CurrentSlide >= int(Slides.size())) return nullptr;
    return Slides[std::size_t(CurrentSlide)];
}

void TSlideShow::PreCache() {
    for (auto& s : Slides)
        if (s->Image) s->Image->Precache();
}

int TSlideShow::Manage() {
    TSlidePtr current = GetCurrentSlide();
    if (Finished == 1 || !current) return 0;
    if (!current->Manage()) return 0;
    CurrentSlide += 1;
    if (CurrentSlide == int(Slides.size())) {
        Finished = 1;
        // The index steps back into range: with three slides it goes from 3 to 2.
        CurrentSlide = int(Slides.size()) - 1;
        return 1;
    }
    // The new slide needs its predecessor before it is drawn, for a cross-fade.
    Slides[std::size_t(CurrentSlide)]->LastSlide = Slides[std::size_t(CurrentSlide - 1)];
    return 2;
}

bool TSlideShow::Draw() {
    TSlidePtr current = GetCurrentSlide();
    if (Finished == 1 || !current) return false;
    current->Draw();
    if (!plat::hasBackend()) return true;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Solid);
    if (LetterBoxHeight > 0) {
        // A 600 high screen with a 400 high picture gets bars of 100, the lower one starting at
        // 500.
        const int bar = (ScreenHeight - LetterBoxHeight) / 2;
        r.setColor(0, 0, 0);
        r.drawRect(0, 0, float(ScreenWidth), float(bar));
        r.drawRect(0, float(ScreenHeight - bar), float(ScreenWidth), float(bar));
        r.setColor(255, 255, 255);
    }
    return true;
}
