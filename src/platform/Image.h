#pragma once
// Decoded pictures kept in memory as RGBA. A picture may be a sheet of equal
// frames; the renderer uploads it as one texture on first draw. A picture read from a
// file lets go of its RGBA once a texture holds it (the texture is a copy already),
// keeping one bit a pixel for the collision tests, and reads the file again whenever
// the RGBA is wanted (a pixel read, a lost texture).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/FillBuffer.h"

namespace plat {

// Image flags of the drawing layer.
enum ImageFlag : int {
    IMG_MASK = 1,    // pure black (0,0,0) pixels become transparent
    IMG_FILTER = 2,  // bilinear filtering when scaled
    IMG_MIPMAP = 4,  // mipmaps when drawn smaller
    IMG_DYNAMIC = 8, // pixels change often; re-upload on every change
};
// -1 selects the layer's default.
constexpr int IMG_DEFAULT_FLAGS = IMG_MASK | IMG_FILTER;
int resolveImageFlags(int flags);

// Tightly packed RGBA8 pixels, rows top to bottom. Resizing leaves new bytes
// undefined (a decoder writes them all); assign() when zeros are wanted.
struct Pixels {
    int w = 0;
    int h = 0;
    FillVector<std::uint8_t> rgba;
    std::uint32_t get(int x, int y) const; // 0xRRGGBBAA, 0 outside
    void set(int x, int y, std::uint32_t rrggbbaa);
};

class Image;
using ImagePtr = std::shared_ptr<Image>;

// One picture or a sheet of frames cut from a source picture in reading order.
class Image {
  public:
    // Frame f is cell firstCell + f of the sheet, counted left to right, top to bottom.
    // Frames the sheet cannot hold are dropped (frameCount() tells how many remain).
    Image(Pixels sheet, int frameW, int frameH, int firstCell, int frameCount, int flags);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return frameW_; }  // one frame
    int height() const { return frameH_; } // one frame
    int frameCount() const { return frameCount_; }
    int flags() const { return flags_; }
    // The whole sheet. Its size always holds; its RGBA is empty once let go (see
    // releasePixels), so a reader of the RGBA asks for it with restorePixels() first.
    const Pixels& sheet() const { return sheet_; }

    // Top-left of frame `frame` inside the sheet.
    void frameOrigin(int frame, int& sx, int& sy) const;

    // Drawing handle: the point of the frame placed at the draw position.
    float handleX = 0.0f;
    float handleY = 0.0f;
    void setHandle(float x, float y) {
        handleX = x;
        handleY = y;
    }
    // Halved in whole pixels first: a frame 45 wide has its handle at 22.
    void midHandle() {
        handleX = float(frameW_ / 2); // NOLINT(bugprone-integer-division)
        handleY = float(frameH_ / 2); // NOLINT(bugprone-integer-division)
    }

    // Pixel access within one frame, 0xRRGGBBAA; writes mark the texture stale. A
    // picture written to keeps its RGBA from then on: the file no longer holds it.
    std::uint32_t readPixel(int frame, int x, int y) const;
    void writePixel(int frame, int x, int y, std::uint32_t rrggbbaa);
    // Whether the pixel is visible at all (alpha above 0): what collisions test. Answered
    // from the kept bits once the RGBA is let go, without reading the file.
    bool visibleAt(int frame, int x, int y) const;

    // The file the pixels were read from, masked by `flags` as they are: set by the
    // loaders, it lets releasePixels() go ahead.
    void setSource(std::string path) { source_ = std::move(path); }
    // Lets go of the RGBA of a picture read from a file and never written to, keeping
    // its size and the visibility bits; false when it keeps them. For the renderer,
    // once the texture holds the pixels.
    bool releasePixels() const;
    bool pixelsReleased() const { return released_; }
    // Reads the RGBA again after releasePixels(); false (the RGBA stays empty) when the
    // file is gone or no longer holds a picture of this size.
    bool restorePixels() const;

    // A deep copy (pixels, frames, flags and handle); the copy has no texture yet.
    ImagePtr copy() const;

    // Texture bookkeeping for the renderer. `version` changes with the pixels.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    void markDirty() { ++version_; }

    // Bytes of RGBA a frame set takes.
    std::size_t bytes() const { return std::size_t(frameW_) * frameH_ * 4 * frameCount_; }

  private:
    // The RGBA comes and goes behind a const picture: it is a copy of the file's pixels.
    mutable Pixels sheet_;
    mutable std::vector<std::uint64_t> visible_; // a bit per sheet pixel, while released
    mutable bool released_ = false;
    std::string source_;
    int frameW_, frameH_, firstCell_, frameCount_, flags_;
    int cols_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

// Ids of the pictures destroyed since the last call, once watchGoneImages(true): the
// renderer lets go of their textures.
void watchGoneImages(bool on);
std::vector<std::uint64_t> takeGoneImages();

// A picture read from a file waits with its RGBA until it is first drawn. Many are
// loaded long before that (fonts, the panels of screens that come later), so once the
// loading has been quiet for a while the renderer lets go of the RGBA of the pictures
// not drawn yet that take at most `mostBytes`: their first draw then reads the file
// again, which for a picture that small costs a few milliseconds at most. Returns the
// bytes let go and forgets the pictures loaded so far.
std::size_t releaseUndrawnPictures(std::size_t mostBytes);
// Grows with every picture read from a file (the renderer's sign of a loading).
std::uint64_t picturesLoaded();

// Loading, PNG or JPEG told by the file's first bytes, the name found without regard
// to case. On failure the result is null and `error` says which file and why; a sheet
// whose picture holds fewer than firstCell + frameCount whole cells is such a failure.
ImagePtr loadImage(const std::string& path, int flags, std::string& error);
ImagePtr loadImageSheet(const std::string& path, int frameW, int frameH, int firstCell, int frameCount,
                        int flags, std::string& error);
// A blank (fully transparent) picture; sizes below 1 are taken as 1.
ImagePtr createImage(int w, int h, int flags);
// A picture made from pixels in memory, masked like a loaded file; null when the
// buffer does not hold w * h * 4 bytes.
ImagePtr imageFromPixels(Pixels px, int flags);

// Decoding without a file, for tests and tools.
bool decodePng(const std::vector<std::uint8_t>& bytes, Pixels& out, std::string& error);
bool decodeJpeg(const std::vector<std::uint8_t>& bytes, Pixels& out, std::string& error);
bool decodeImageFile(const std::string& path, Pixels& out, std::string& error);
// The same without asking decodeAhead() first (what its workers do).
bool decodeImageFileDirect(const std::string& path, Pixels& out, std::string& error);

// How a PNG is packed: small (the game's files and screenshots), or quick to write and to
// read back, several times as large (the pictures a test takes again and again).
enum class PngPacking { Small, Quick };
// RGBA as an 8-bit PNG in memory, as RGB when every pixel is opaque.
bool encodePng(const Pixels& px, std::vector<std::uint8_t>& out, std::string& error,
               PngPacking packing = PngPacking::Small);
// The same written to a file (atomically).
bool savePng(const std::string& path, const Pixels& px, std::string& error);

} // namespace plat
