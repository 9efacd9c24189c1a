/*
 * Loads sounds and finds them again by name without regard to ASCII case. Load and DecodeAhead
 * build the path through the same FilePath, so both mean the same file.
 */
#include "app/SoundBank.h"

#include "app/ErrorReport.h"
#include "app/ImageBank.h"
#include "app/Utility.h"

void TSoundBank::SetPath(const std::string& folder) {
    Path = folder;
    // "sfx" becomes "sfx/"; an empty folder stays empty, so no leading slash turns the path into
    // an absolute one.
    if (!Path.empty() && Path.back() != '/' && Path.back() != '\\') Path += '/';
}

std::string TSoundBank::FilePath(const std::string& file) const {
    return FileExtension(file).empty() ? Path + file + Ext : Path + file;
}

TGameSoundPtr TSoundBank::Load(const std::string& file, float pitch, float volume, const std::string& key,
                               int flags) {
    auto s = std::make_shared<TGameSound>();
    s->Load(FilePath(file), flags);
    s->pitch = pitch;
    s->volume = volume;
    // Must precede the insertion, which uses the name as its key; a name already present has its
    // entry replaced.
    if (!key.empty()) s->name = UpperAscii(key);
    sounds_[s->name] = s;
    return s;
}

void TSoundBank::DecodeAhead(const std::string& file) const {
    DecodeSoundAhead(FilePath(file));
}

TGameSoundPtr TSoundBank::Find(const std::string& name) const {
    std::string key = UpperAscii(name);
    auto it = sounds_.find(key);
    if (it != sounds_.end()) return it->second;
    if (ReportMissingBankEntry == 1) ReportError("Sound '" + key + "' was not found in the SoundBank", 1);
    // Reached for a missing sound when reporting is off, or if ReportError returns.
    return nullptr;
}

bool TSoundBank::Contains(const std::string& name) const {
    return sounds_.count(UpperAscii(name)) != 0;
}
