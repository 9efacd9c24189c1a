#pragma once
// The game's sounds by upper-cased name, filled while the resources load.
#include <map>
#include <memory>
#include <string>

#include "app/GameSound.h"

class TSoundBank {
  public:
    std::string Path;         // folder, with a trailing "/"
    std::string Ext = ".wav"; // added to a file name that has no extension

    void SetPath(const std::string& folder);
    // Decodes Path + file; an empty key names the sound after its file stem.
    TGameSoundPtr Load(const std::string& file, float pitch, float volume, const std::string& key, int flags);
    // Has the file that Load(file, ...) decodes decoded ahead on worker threads.
    void DecodeAhead(const std::string& file) const;
    // The sound under the name (upper-cased); a missing one is fatal.
    TGameSoundPtr Find(const std::string& name) const;

    bool Contains(const std::string& name) const;
    std::size_t Count() const { return sounds_.size(); }
    void Clear() { sounds_.clear(); }

  private:
    std::string FilePath(const std::string& file) const;
    std::map<std::string, TGameSoundPtr> sounds_;
};
