#pragma once
// The game's shared resources: the image bank, the sound bank, the twelve bitmap fonts
// and the text table. The main program owns the one object, the resource loading fills
// it, and the screens, the level session and the panels they make are handed it by
// reference.
#include <memory>

#include "app/BitmapFont.h"
#include "app/GameText.h"
#include "app/ImageBank.h"
#include "app/SoundBank.h"

class TResources {
  public:
    TResources() = default;
    TResources(const TResources&) = delete;
    TResources& operator=(const TResources&) = delete;

    // The banks at the image and sound folders, empty (what was in them is freed).
    void MakeBanks(const std::string& imageFolder, const std::string& soundFolder);
    // Frees the banks: no pictures and no sounds until MakeBanks.
    void DropBanks();

    // A picture of the image bank, or null when the bank or the picture is not there
    // (no report: for pictures a screen can do without, and tests run without pictures).
    TGameImagePtr ImageOrNull(const std::string& name) const;
    // A sound of the sound bank, or null when the bank or the sound is not there (no
    // report: for sounds a screen can do without).
    TGameSoundPtr SoundOrNull(const std::string& name) const;
    // From a loaded bank, the picture or sound by name, a missing name being the bank's
    // fatal report; null while the bank is absent or empty (tests that need none).
    TGameImagePtr LoadedImage(const std::string& name) const;
    TGameSoundPtr LoadedSound(const std::string& name) const;
    // The entry of the text table, or `fallback` when no table is loaded.
    std::string Text(const std::string& key, const std::string& fallback) const;
    // The entry, or the key itself when no table is loaded.
    std::string TextOrKey(const std::string& key) const { return Text(key, key); }
    // The entry, or the key itself when no table is loaded or the entry is empty: for
    // captions that must never show blank.
    std::string TextOrKeyWhenBlank(const std::string& key) const;

    // None until MakeBanks; a test may put banks of its own here.
    std::unique_ptr<TImageBank> ImageBank;
    std::unique_ptr<TSoundBank> SoundBank;

    // Empty until the resources load.
    TBitmapFontPtr FontAbadiSmall;
    TBitmapFontPtr FontAbadiSmallPlain;
    TBitmapFontPtr FontFlyer40;
    TBitmapFontPtr FontArialNarrow15;
    TBitmapFontPtr FontLoungyPlain;
    TBitmapFontPtr FontLoungyPlainMedium;
    TBitmapFontPtr FontLoungyPlainBig;
    TBitmapFontPtr FontLoungy33;
    TBitmapFontPtr FontLoungy60;
    TBitmapFontPtr FontHandwriting;
    TBitmapFontPtr FontListHandwriting;
    TBitmapFontPtr FontHandwriting40;

    // Read while the resources load; none before.
    std::shared_ptr<TGameText> GameText;
};
