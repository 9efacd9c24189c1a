/*
 * Swaps the installed power-up store for a full one and back, running InitArray after each swap so
 * the state follows.
 */
#include "editor/EditorPowerups.h"

void TEditorPowerups::Install() {
    store_ = {};
    store_.Unlocked.fill(1);
    store_.Charges.fill(FullCharge);
    if (previous_ == nullptr) previous_ = &PowerupStore();
    SetPowerupStore(&store_);
    TPowerup::InitArray();
}

void TEditorPowerups::Remove() {
    if (previous_ == nullptr) return;
    SetPowerupStore(previous_);
    previous_ = nullptr;
    TPowerup::InitArray();
}
