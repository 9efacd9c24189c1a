/*
 * Holds pictures as RGBA sheets cut into frames, and builds them from files, memory or blank
 * pixels. The file loaders decode, mask black, construct the picture, then record its path and put
 * it on a list of undrawn pictures. That path lets the RGBA be dropped and decoded again later,
 * while a bit per pixel keeps answering visibility tests. Writing a pixel clears the path, so an
 * edited picture stays in memory. Two shared, locked lists link pictures to the renderer: loaded
 * ones whose pixels may be dropped, and ids of destroyed ones.
 */
#include "platform/Image.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>

namespace plat {

namespace {

// Ids start at 1, which leaves 0 free to mean "no picture" in a batch.
std::atomic<std::uint64_t> nextImageId{1};

// Filled by ~Image and emptied by takeGoneImages. `watched` is atomic so that a destructor can
// skip the lock when nobody collects the ids.
struct GoneImages {
    std::mutex lock;
    std::vector<std::uint64_t> ids;
    std::atomic<bool> watched{false};
};
// Never destroyed: pictures may still go while the program itself ends.
GoneImages& gone() {
    static auto* list = new GoneImages;
    return *list;
}

// Pictures read from files since the last releaseUndrawnPictures.
struct UndrawnPictures {
    std::mutex lock;
    // Weak pointers, so that waiting here does not keep a picture alive.
    std::vector<std::weak_ptr<const Image>> list;
    std::atomic<std::uint64_t> loads{0};
};
UndrawnPictures& undrawn() {
    static auto* list = new UndrawnPictures;
    return *list;
}

void noteLoaded(const ImagePtr& img) {
    UndrawnPictures& u = undrawn();
    const std::lock_guard<std::mutex> hold(u.lock);
    u.list.push_back(img);
    ++u.loads;
}

// Pure black becomes fully transparent; everything else keeps its alpha.
// Black pixels become transparent. A pixel is taken as one word, without a branch, so
// that the compiler vectorises the loop: every picture of the loading goes through it.
void applyMask(Pixels& px) {
    // The mask selects the three colour bytes of a word loaded from R, G, B, A in memory. On a
    // little-endian machine alpha is the top byte: opaque black reads as 0xFF000000, its masked
    // value is 0, and the whole word becomes 0.
    constexpr std::uint32_t rgb = std::endian::native == std::endian::little ? 0x00FFFFFFu : 0xFFFFFF00u;
    std::uint8_t* p = px.rgba.data();
    const std::size_t n = px.rgba.size() / 4;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t v;
        std::memcpy(&v, p + i * 4, 4);
        v = (v & rgb) == 0 ? 0 : v;
        std::memcpy(p + i * 4, &v, 4);
    }
}

bool validPixels(const Pixels& px) {
    return px.w > 0 && px.h > 0 && px.rgba.size() == std::size_t(px.w) * std::size_t(px.h) * 4;
}

} // namespace

// Ids still waiting are dropped when watching ends, so a later start does not hand out old ones.
void watchGoneImages(bool on) {
    GoneImages& g = gone();
    const std::lock_guard<std::mutex> hold(g.lock);
    g.watched = on;
    if (!on) g.ids.clear();
}

std::vector<std::uint64_t> takeGoneImages() {
    GoneImages& g = gone();
    std::vector<std::uint64_t> out;
    const std::lock_guard<std::mutex> hold(g.lock);
    out.swap(g.ids);
    return out;
}

std::size_t releaseUndrawnPictures(std::size_t mostBytes) {
    std::vector<std::weak_ptr<const Image>> list;
    {
        // The list is taken in one swap and worked through after the lock is released, so a loader
        // calling noteLoaded does not wait for the visibility bits to be built.
        UndrawnPictures& u = undrawn();
        const std::lock_guard<std::mutex> hold(u.lock);
        list.swap(u.list);
    }
    std::size_t bytes = 0;
    for (const auto& weak : list) {
        const std::shared_ptr<const Image> img = weak.lock();
        if (!img || img->pixelsReleased() || img->sheet().rgba.size() > mostBytes) continue;
        // Read before releasePixels(), which leaves the buffer empty.
        const std::size_t held = img->sheet().rgba.size();
        if (img->releasePixels()) bytes += held;
    }
    return bytes;
}

std::uint64_t picturesLoaded() {
    return undrawn().loads.load();
}

int resolveImageFlags(int flags) {
    return flags < 0 ? IMG_DEFAULT_FLAGS : flags;
}

std::uint32_t Pixels::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    const std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void Pixels::set(int x, int y, std::uint32_t c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
    p[0] = std::uint8_t(c >> 24);
    p[1] = std::uint8_t(c >> 16);
    p[2] = std::uint8_t(c >> 8);
    p[3] = std::uint8_t(c);
}

// cols_ is worked out from sheet_ and frameW_, so those must stay declared before it in the class:
// members are initialised in declaration order. Masking is not done here; callers pass pixels
// already masked.
Image::Image(Pixels sheet, int frameW, int frameH, int firstCell, int frameCount, int flags)
    : sheet_(std::move(sheet)), frameW_(frameW > 0 ? frameW : 0), frameH_(frameH > 0 ? frameH : 0),
      firstCell_(firstCell > 0 ? firstCell : 0), frameCount_(frameCount > 0 ? frameCount : 0),
      flags_(resolveImageFlags(flags)), cols_(frameW_ > 0 ? sheet_.w / frameW_ : 0),
      id_(nextImageId.fetch_add(1)) {
    // A sheet too small for the frames asked for keeps only the frames it holds, so
    // frame lookups can never leave the pixels; the loaders report the shortfall.
    const int rows = frameH_ > 0 ? sheet_.h / frameH_ : 0;
    // Only whole cells count: a 100x50 sheet with 32x32 frames has 3 columns and 1 row. With
    // firstCell 1 and 5 frames asked for, 2 remain.
    const long long cells = (long long)cols_ * rows;
    if ((long long)firstCell_ + frameCount_ > cells)
        frameCount_ = cells > firstCell_ ? int(cells - firstCell_) : 0;
}

Image::~Image() {
    GoneImages& g = gone();
    // A cheap look without the lock; the flag is tested again under it because watching may have
    // ended in between.
    if (!g.watched.load(std::memory_order_relaxed)) return;
    const std::lock_guard<std::mutex> hold(g.lock);
    if (g.watched) g.ids.push_back(id_);
}

void Image::frameOrigin(int frame, int& sx, int& sy) const {
    if (frame < 0 || frame >= frameCount_ || cols_ <= 0) {
        sx = 0;
        sy = 0;
        return;
    }
    // With 4 columns, firstCell 2 and frame 3, the cell is 5: column 1, row 1.
    const int cell = firstCell_ + frame;
    sx = (cell % cols_) * frameW_;
    sy = (cell / cols_) * frameH_;
}

std::uint32_t Image::readPixel(int frame, int x, int y) const {
    // The range is tested before restorePixels(), so a read outside the frame costs no file
    // access.
    if (frame < 0 || frame >= frameCount_ || x < 0 || y < 0 || x >= frameW_ || y >= frameH_) return 0;
    if (!restorePixels()) return 0;
    int sx, sy;
    frameOrigin(frame, sx, sy);
    return sheet_.get(sx + x, sy + y);
}

void Image::writePixel(int frame, int x, int y, std::uint32_t rrggbbaa) {
    if (frame < 0 || frame >= frameCount_ || x < 0 || y < 0 || x >= frameW_ || y >= frameH_) return;
    if (!restorePixels()) return;
    source_.clear(); // the file no longer holds these pixels
    int sx, sy;
    frameOrigin(frame, sx, sy);
    sheet_.set(sx + x, sy + y, rrggbbaa);
    // The new version tells a renderer that its texture is out of date.
    markDirty();
}

bool Image::visibleAt(int frame, int x, int y) const {
    if (frame < 0 || frame >= frameCount_ || x < 0 || y < 0 || x >= frameW_ || y >= frameH_) return false;
    int sx, sy;
    frameOrigin(frame, sx, sy);
    if (!released_) return (sheet_.get(sx + x, sy + y) & 0xFF) != 0;
    // Must match the layout releasePixels() writes: one bit per pixel across the whole sheet, row
    // after row. In a sheet 100 wide, pixel (5, 1) is number 105, bit 41 of word 1.
    const std::size_t i = std::size_t(sy + y) * std::size_t(sheet_.w) + std::size_t(sx + x);
    return (visible_[i / 64] >> (i % 64) & 1) != 0;
}

bool Image::releasePixels() const {
    if (released_) return true;
    // Without a source there would be no way back to the pixels, so they are kept.
    if (source_.empty() || !validPixels(sheet_)) return false;
    const std::size_t n = std::size_t(sheet_.w) * std::size_t(sheet_.h);
    // Rounded up to whole words: 130 pixels take 3 words, the last using 2 bits.
    visible_.assign((n + 63) / 64, 0);
    // A word of 64 pixels at a time, without a branch per pixel.
    const std::uint8_t* alpha = sheet_.rgba.data() + 3;
    for (std::size_t w = 0; w < visible_.size(); ++w) {
        const std::size_t first = w * 64, count = std::min<std::size_t>(64, n - first);
        const std::uint8_t* a = alpha + first * 4;
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < count; ++i)
            bits |= std::uint64_t(a[i * 4] != 0) << i;
        visible_[w] = bits;
    }
    // Swapping with an empty temporary gives the memory back at the end of the statement.
    FillVector<std::uint8_t>().swap(sheet_.rgba);
    released_ = true;
    return true;
}

bool Image::restorePixels() const {
    if (!released_) return true;
    Pixels px;
    std::string error;
    // The size has to match because the frame layout was computed from it. On failure released_
    // and visible_ are left alone, so visibleAt() still answers.
    if (!decodeImageFileDirect(source_, px, error) || px.w != sheet_.w || px.h != sheet_.h) return false;
    // The file holds unmasked pixels, so the mask is applied again as at loading.
    if (flags_ & IMG_MASK) applyMask(px);
    sheet_.rgba = std::move(px.rgba);
    std::vector<std::uint64_t>().swap(visible_);
    released_ = false;
    return true;
}

ImagePtr Image::copy() const {
    restorePixels();
    // Built through the constructor, so the copy gets its own id and starts at version 1.
    auto img = std::make_shared<Image>(sheet_, frameW_, frameH_, firstCell_, frameCount_, flags_);
    img->handleX = handleX;
    img->handleY = handleY;
    // If the original was written to, its source is empty and the copy keeps its RGBA as well.
    img->source_ = source_;
    return img;
}

ImagePtr loadImage(const std::string& path, int flags, std::string& error) {
    Pixels px;
    if (!decodeImageFile(path, px, error)) return nullptr;
    ImagePtr img = imageFromPixels(std::move(px), flags);
    if (img) {
        // releasePixels() refuses a picture without a source, so it is set before the picture
        // joins the undrawn list.
        img->setSource(path);
        noteLoaded(img);
    }
    return img;
}

ImagePtr loadImageSheet(const std::string& path, int frameW, int frameH, int firstCell, int frameCount,
                        int flags, std::string& error) {
    // Checked before the file is read; it also keeps the divisions below from dividing by zero.
    if (frameW <= 0 || frameH <= 0 || firstCell < 0 || frameCount <= 0) {
        error = path + ": invalid frame layout (" + std::to_string(frameW) + "x" + std::to_string(frameH) +
                ", first " + std::to_string(firstCell) + ", count " + std::to_string(frameCount) + ")";
        return nullptr;
    }
    Pixels px;
    if (!decodeImageFile(path, px, error)) return nullptr;
    const long long cells = (long long)(px.w / frameW) * (px.h / frameH);
    // Added as long long, since the sum of two large ints could overflow. Here a shortfall is an
    // error, where the constructor would quietly drop frames.
    if ((long long)firstCell + frameCount > cells) {
        error = path + ": picture of " + std::to_string(px.w) + "x" + std::to_string(px.h) + " holds " +
                std::to_string(cells) + " cells of " + std::to_string(frameW) + "x" + std::to_string(frameH) +
                ", fewer than the " + std::to_string((long long)firstCell + frameCount) + " needed";
        return nullptr;
    }
    const int resolved = resolveImageFlags(flags);
    if (resolved & IMG_MASK) applyMask(px);
    auto img = std::make_shared<Image>(std::move(px), frameW, frameH, firstCell, frameCount, resolved);
    img->setSource(path);
    noteLoaded(img);
    return img;
}

// No source is set, so releasePixels() leaves these pixels in memory: they exist nowhere else.
ImagePtr createImage(int w, int h, int flags) {
    Pixels px;
    px.w = w > 0 ? w : 1;
    px.h = h > 0 ? h : 1;
    px.rgba.assign(std::size_t(px.w) * px.h * 4, 0);
    return std::make_shared<Image>(std::move(px), px.w, px.h, 0, 1, flags);
}

ImagePtr imageFromPixels(Pixels px, int flags) {
    if (!validPixels(px)) return nullptr;
    const int resolved = resolveImageFlags(flags);
    if (resolved & IMG_MASK) applyMask(px);
    const int w = px.w, h = px.h;
    return std::make_shared<Image>(std::move(px), w, h, 0, 1, resolved);
}

} // namespace plat
