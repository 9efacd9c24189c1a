/*
 * Loads pictures from one folder and hands them out by name. SetPath comes first, because loading
 * and decoding ahead both build their file paths from it. A loaded picture is stored under its own
 * name, replacing an earlier one of that name.
 */
#include "app/ImageBank.h"

#include "app/ErrorReport.h"
#include "app/Utility.h"

int ReportMissingBankEntry = 1;

// A dot in a folder name does not count: "a.b/c" gives an empty text, so FilePath still adds Ext.
std::string FileExtension(const std::string& file) {
    std::size_t dot = file.find_last_of('.');
    if (dot == std::string::npos) return "";
    std::string ext = file.substr(dot + 1);
    if (ext.find_first_of("/\\") != std::string::npos) return "";
    return ext;
}

int TImageBank::CalcRAM() const {
    // Summed in 64 bits and divided once at the end, so remainders add up: two pictures of 600
    // bytes give 1, not 0.
    long long sum = 0;
    for (const auto& [key, img] : *this)
        if (img) sum += img->CalcRAM();
    return int(sum / 1024);
}

int TImageBank::CalcVRAM() const {
    long long sum = 0;
    for (const auto& [key, img] : *this)
        if (img) sum += img->CalcVRAM();
    return int(sum / 1024);
}

void TImageBank::SetPath(const std::string& folder) {
    Path = AddTrailingSlash(folder);
}

std::string TImageBank::FilePath(const std::string& file) const {
    return FileExtension(file).empty() ? Path + file + Ext : Path + file;
}

void TImageBank::Load(const std::string& file, const std::string& key, int flags, int midHandle) {
    TGameImagePtr img = TGameImage::Create(FilePath(file), flags, midHandle);
    // An empty key leaves the name Create gave. A given key is upper-cased, since Find looks up
    // upper-case names only.
    if (!key.empty()) img->name = UpperAscii(key);
    (*this)[img->name] = img;
}

int TImageBank::LoadNoMid(const std::string& file, const std::string& key, int flags) {
    Load(file, key, flags, 0);
    return 0;
}

void TImageBank::LoadAnim(const std::string& stem, int cellW, int cellH, int firstCell, int cellCount,
                          int flags, int midHandle) {
    auto img = std::make_shared<TGameImage>();
    img->LoadAnim(Path + stem + Ext, cellW, cellH, firstCell, cellCount, flags, midHandle == 1 ? 1 : 0);
    (*this)[img->name] = img;
}

void TImageBank::DecodeAhead(const std::string& file) const {
    DecodePictureAhead(FilePath(file));
}

void TImageBank::DecodeAnimAhead(const std::string& stem) const {
    DecodePictureAhead(Path + stem + Ext);
}

// When ReportMissingBankEntry is not 1, a miss is a silent null, so the caller must test the
// result.
TGameImagePtr TImageBank::Find(const std::string& name) {
    std::string key = UpperAscii(name);
    auto it = find(key);
    if (it != end()) return it->second;
    if (ReportMissingBankEntry == 1) ReportError("Image '" + key + "' was Not found in the ImageBank", 1);
    return nullptr;
}

plat::ImagePtr TImageBank::FindTImage(const std::string& name) const {
    auto it = find(UpperAscii(name));
    return it != end() && it->second ? it->second->image : nullptr;
}
