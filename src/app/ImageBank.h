#pragma once
#include <map>
#include <string>

#include "app/GameImage.h"

// Pictures found by upper-cased name, all loaded from one folder.
class TImageBank : public std::map<std::string, TGameImagePtr> {
  public:
    virtual ~TImageBank() = default;

    std::string Path;
    std::string Ext = ".png";

    int CalcRAM() const;  // kilobytes
    int CalcVRAM() const; // kilobytes
    void SetPath(const std::string& folder);
    void Load(const std::string& file, const std::string& key, int flags, int midHandle);
    int LoadNoMid(const std::string& file, const std::string& key, int flags);
    void LoadAnim(const std::string& stem, int cellW, int cellH, int firstCell, int cellCount, int flags,
                  int midHandle);
    // Have the files that Load(file, ...) and LoadAnim(stem, ...) decode decoded ahead on
    // worker threads.
    void DecodeAhead(const std::string& file) const;
    void DecodeAnimAhead(const std::string& stem) const;
    // Fatal report when the name is missing (null returned if the report returns).
    TGameImagePtr Find(const std::string& name);
    plat::ImagePtr FindTImage(const std::string& name) const;

  private:
    std::string FilePath(const std::string& file) const;
};

// 1: a name missing from an image or sound bank is a fatal report.
extern int ReportMissingBankEntry;
// The extension of a file name: the text after its last "." with no "/" after it.
std::string FileExtension(const std::string& file);
