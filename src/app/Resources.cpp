/*
 * Looks up shared pictures, sounds and texts, with a choice of how a missing one is treated. The
 * OrNull lookups stay quiet, while the Loaded ones leave a missing name to the bank's Find once
 * the bank holds something.
 */
#include "app/Resources.h"

#include "app/Utility.h"

void TResources::MakeBanks(const std::string& imageFolder, const std::string& soundFolder) {
    DropBanks();
    ImageBank = std::make_unique<TImageBank>();
    ImageBank->SetPath(imageFolder);
    SoundBank = std::make_unique<TSoundBank>();
    SoundBank->SetPath(soundFolder);
}

void TResources::DropBanks() {
    ImageBank = nullptr;
    SoundBank = nullptr;
}

TGameImagePtr TResources::ImageOrNull(const std::string& name) const {
    if (ImageBank == nullptr) return nullptr;
    // Searches the bank directly with the upper-cased name, which avoids the report made by Find.
    const auto it = ImageBank->find(UpperAscii(name));
    return it != ImageBank->end() ? it->second : nullptr;
}

TGameSoundPtr TResources::SoundOrNull(const std::string& name) const {
    // Contains is asked first because Find may report a missing name.
    return SoundBank != nullptr && SoundBank->Contains(name) ? SoundBank->Find(name) : nullptr;
}

TGameImagePtr TResources::LoadedImage(const std::string& name) const {
    if (ImageBank == nullptr || ImageBank->empty()) return nullptr;
    return ImageBank->Find(name);
}

TGameSoundPtr TResources::LoadedSound(const std::string& name) const {
    if (SoundBank == nullptr || SoundBank->Count() == 0) return nullptr;
    return SoundBank->Find(name);
}

std::string TResources::Text(const std::string& key, const std::string& fallback) const {
    // The fallback covers only an absent table; with one loaded, FindString alone decides the
    // answer.
    return GameText ? GameText->FindString(key) : fallback;
}

std::string TResources::TextOrKeyWhenBlank(const std::string& key) const {
    const std::string text = TextOrKey(key);
    return text.empty() ? key : text;
}
