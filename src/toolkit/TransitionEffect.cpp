#include "toolkit/TransitionEffect.h"

#include "app/Game.h"

TTransitionEffectPtr TTransitionEffect::Create(int type, int ms) {
    auto e = std::make_shared<TTransitionEffect>();
    e->EffectType = type;
    e->Length = int(Game.CalcAnimLength(ms));
    return e;
}

TTransitionEffectPtr TTransitionEffect::CreateCopy() const {
    // A copy that dropped the zoom or the fade behind the mask would not look the same.
    return std::make_shared<TTransitionEffect>(*this);
}
