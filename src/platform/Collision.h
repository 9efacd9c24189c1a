#pragma once
// Collision layers: images stored at positions, then a rectangle or an image is
// tested pixel-exactly (alpha > 0) against what was stored. Handles apply.
#include <cstdint>
#include <vector>

#include "platform/Image.h"

namespace plat {

class CollisionLayers {
  public:
    static constexpr int kLayers = 32;

    // Stores frame `frame` of `img` with its handle at (x, y) in every layer set in `mask`;
    // `tag` comes back from the tests.
    void store(const ImagePtr& img, int frame, float x, float y, std::uint32_t mask, int tag);
    void clear(std::uint32_t mask);

    // Tags of stored images that have a visible pixel inside the rectangle.
    std::vector<int> collideRect(float x, float y, float w, float h, std::uint32_t mask) const;
    // Tags of stored images whose visible pixels overlap those of `img` drawn at (x, y).
    std::vector<int> collideImage(const ImagePtr& img, int frame, float x, float y, std::uint32_t mask) const;

  private:
    struct Entry {
        ImagePtr img;
        int frame;
        int left, top; // handle applied
        std::uint32_t mask;
        int tag;
    };
    std::vector<Entry> entries_;
};

// Pixel-exact overlap tests used by the layers, exposed for direct use.
bool imageHitsRect(const Image& img, int frame, float x, float y, float rx, float ry, float rw, float rh);
bool imagesOverlap(const Image& a, int fa, float ax, float ay, const Image& b, int fb, float bx, float by);

} // namespace plat
