#pragma once
// The resources a test hands to the screens, sessions and panels it makes. Nothing is
// loaded in them: a test that needs pictures, sounds or text puts them there (or loads
// the game's, see flow/LoadingFixture.h).
#include <memory>
#include <type_traits>
#include <utility>

#include "app/Resources.h"

namespace testsupport {

inline TResources& TestResources() {
    static TResources resources;
    return resources;
}

// A bank of the test's own in the place of a resources object's bank while it is in
// place (Install); the bank that was there comes back when it leaves (Restore or its
// end). The test fills it through Bank(); the code under test must be handed that
// resources object. Made with nullptr it holds no bank: the resources have none while it
// is in place.
template <class TBank> class TBankInPlace {
  public:
    explicit TBankInPlace(TResources& resources) : resources_(resources) {}
    TBankInPlace(TResources& resources, std::nullptr_t) : resources_(resources), held_(nullptr) {}
    TBankInPlace(const TBankInPlace&) = delete;
    TBankInPlace& operator=(const TBankInPlace&) = delete;
    ~TBankInPlace() { Restore(); }

    TBank& Bank() { return *bank_; }
    void Install() {
        if (installed_) return;
        Swap();
        installed_ = true;
    }
    void Restore() {
        if (!installed_) return;
        Swap();
        installed_ = false;
    }

  private:
    auto& Slot() {
        if constexpr (std::is_same_v<TBank, TSoundBank>)
            return resources_.SoundBank;
        else
            return resources_.ImageBank;
    }
    // Trades the bank held here with the one in the resources (a pointer the resources
    // hold or a bank they own), so that two trades leave both as they were.
    void Swap() {
        auto& slot = Slot();
        if constexpr (std::is_pointer_v<std::remove_reference_t<decltype(slot)>>) {
            TBank* was = slot;
            slot = held_.release();
            held_.reset(was);
        } else {
            std::swap(slot, held_);
        }
    }

    TResources& resources_;
    std::unique_ptr<TBank> held_ = std::make_unique<TBank>();
    TBank* bank_ = held_.get();
    bool installed_ = false;
};

using TImageBankInPlace = TBankInPlace<TImageBank>;
using TSoundBankInPlace = TBankInPlace<TSoundBank>;

} // namespace testsupport
