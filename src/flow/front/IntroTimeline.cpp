#include "flow/front/IntroTimeline.h"

#include "flow/front/IntroAnim.h"

void TIntroTimeline::Create() {
    Hold1 = TAnimation::Create(Hold1Ms);
    CrossFade1 = TAnimation::Create(kCrossFade1Ms);
    CrossFade2 = TAnimation::Create(kCrossFade2Ms, {.LeaveActive = true});
    LogoAnim = TAnimation::Create(kLogoMs, {.LeaveActive = true});
    Hold2 = TAnimation::Create(Hold2Ms);
    CrossFade2Started = LogoStarted = Hold2Started = EndedOnce = false;
}

void TIntroTimeline::Start() {
    if (Hold1) Hold1->Start();
}

float TIntroTimeline::ProjectorShare() const {
    return CrossFade2 && CrossFade2->Active ? CrossFade2->GetRatio() : -1.0f;
}

TIntroTimeline::TStep TIntroTimeline::Tick(TIntroAnim& cartoon) {
    TStep step;
    if (!Hold1) return step;
    if (Hold1->Manage() == 1) {
        CrossFade1->Start();
        step.ClassroomHeld = true;
    }
    if (CrossFade1->Manage() == 1) {
        cartoon.Start();
        step.CartoonStarts = true;
    }
    // A cartoon shorter than the loading picture's frame still leads on when it ends.
    const bool cartoonEnded = cartoon.Manage() == 1;
    if (!CrossFade2Started &&
        (cartoonEnded || (cartoon.Active == 1 && cartoon.GetFrame() >= kLoadingFromFrame))) {
        CrossFade2Started = true;
        CrossFade2->Start();
    }
    // The two that stay active at their end report it on every tick after: only the
    // first report counts.
    if (CrossFade2->Manage() == 1 && !LogoStarted) {
        LogoStarted = true;
        LogoAnim->Start();
    }
    if (LogoAnim->Manage() == 1 && !Hold2Started) {
        Hold2Started = true;
        Hold2->Start();
    }
    if (Hold2->Manage() == 1 && !EndedOnce) {
        EndedOnce = true;
        step.Ended = true;
    }
    return step;
}
