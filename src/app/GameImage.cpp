/*
 * Loads pictures or frame sheets and keeps their name, size and handle beside the platform image.
 * The Create functions build a shared object, and each load path stores the image first, then
 * calls GetSize and MidHandle, which both read it. Drawing, precaching and the memory estimates do
 * nothing or give 0 when there is no image.
 */
#include "app/GameImage.h"

#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Utility.h"
#include "platform/Backend.h"

namespace {

// The file name without folder and extension.
std::string stemOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // The folder is already cut off, so a dot in a folder name can't match. Only the last
    // extension goes: "a.b.png" becomes "a.b".
    std::size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

} // namespace

int TGameImage::CalcRAM() const {
    if (!image) return 0;
    // Four bytes per pixel over all frames: 64 by 32 with 2 frames gives 16384.
    return image->width() * 4 * image->height() * image->frameCount();
}

int TGameImage::CalcVRAM() const {
    if (!image) return 0;
    // Each side is rounded up to a power of two first, so a 100 by 60 frame counts as 128 * 4 * 64
    // = 32768 bytes.
    return PowerOfTwoAtLeast(image->width()) * 4 * PowerOfTwoAtLeast(image->height()) * image->frameCount();
}

std::shared_ptr<TGameImage> TGameImage::Create(const std::string& path, int flags, int midHandle) {
    auto img = std::make_shared<TGameImage>();
    img->Load(path, flags, midHandle);
    return img;
}

std::shared_ptr<TGameImage> TGameImage::CreateAuto(const std::string& path, int cellW, int cellH,
                                                   int firstCell, int cellCount, int flags, int midHandle) {
    auto img = std::make_shared<TGameImage>();
    // With a count of 1 or less the file is loaded as one whole picture, and the cell size and
    // first cell are ignored.
    if (cellCount > 1)
        img->LoadAnim(path, cellW, cellH, firstCell, cellCount, flags, midHandle);
    else
        img->Load(path, flags, midHandle);
    return img;
}

std::shared_ptr<TGameImage> TGameImage::CreateFromImage(const plat::ImagePtr& source, const std::string& name,
                                                        int midHandle) {
    auto img = std::make_shared<TGameImage>();
    img->name = name;
    // The source image is shared, not copied, so the MidHandle call below changes the handle for
    // its other users too. The name is kept as given, without the upper-casing that Load does.
    img->image = source;
    img->GetSize();
    img->MidHandle(midHandle);
    return img;
}

void TGameImage::Draw(float x, float y) const {
    if (image && plat::hasBackend()) plat::backend().renderer().drawImage(*image, x, y, 0);
}

void TGameImage::GetSize() {
    if (!image) return;
    w = image->width();
    h = image->height();
    // Integer division comes before the conversion, so a width of 33 gives 16, not 16.5.
    w2 = float(w / 2);
    h2 = float(h / 2);
}

void TGameImage::Load(const std::string& path, int flags, int midHandle) {
    name = UpperAscii(stemOf(path));
    image = LoadImageChecked(path, flags);
    GetSize();
    MidHandle(midHandle);
}

void TGameImage::LoadAnim(const std::string& path, int cellW, int cellH, int firstCell, int cellCount,
                          int flags, int midHandle) {
    name = UpperAscii(stemOf(path));
    image = LoadAnimImageChecked(path, cellW, cellH, firstCell, cellCount, flags);
    GetSize();
    MidHandle(midHandle);
}

void TGameImage::MidHandle(int middle) {
    if (middle != 0) {
        if (image) image->midHandle();
        midhandled = true;
    } else {
        if (image) image->setHandle(0, 0);
        midhandled = false;
    }
}

void TGameImage::Precache() const {
    if (image) PrecacheImage(*image);
}
