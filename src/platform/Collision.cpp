/*
 * Tests pictures against rectangles and other pictures pixel by pixel, either directly or against
 * a list of stored placements. Float positions first become whole-pixel boxes; the boxes are
 * intersected, and only the shared area is searched for a visible pixel, stopping at the first
 * hit. The layer tests pass over entries that share no mask bit and return the tags of the rest
 * that hit.
 */
#include "platform/Collision.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Positions are floats; a picture covers whole pixels from the floor of its corner.
int toPixel(float v) {
    // A plain cast would round towards zero: -0.5 must land on pixel -1, not 0.
    return int(std::floor(v));
}

struct Box {
    int x0, y0, x1, y1; // x1, y1 exclusive
};

// The handle is subtracted before flooring: x 10.5 with handle 4 gives left 6, and a width of 16
// makes the box 6 to 22.
Box frameBox(const Image& img, float x, float y) {
    const int left = toPixel(x - img.handleX);
    const int top = toPixel(y - img.handleY);
    return {left, top, left + img.width(), top + img.height()};
}

bool intersect(const Box& a, const Box& b, Box& out) {
    out = {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    // Strict comparisons, so boxes that merely touch share nothing; `out` is written even then.
    return out.x0 < out.x1 && out.y0 < out.y1;
}

bool visible(const Image& img, int frame, int x, int y) {
    return img.visibleAt(frame, x, y);
}

bool hitsBox(const Image& img, int frame, const Box& at, const Box& rect) {
    Box area;
    // Clipping also keeps the lookups inside the frame: a picture at 6 to 22 and a rectangle from
    // 20 to 30 leave columns 14 and 15.
    if (!intersect(at, rect, area)) return false;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x)
            if (visible(img, frame, x - at.x0, y - at.y0)) return true;
    return false;
}

bool overlapBoxes(const Image& a, int fa, const Box& ba, const Image& b, int fb, const Box& bb) {
    Box area;
    if (!intersect(ba, bb, area)) return false;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x)
            if (visible(a, fa, x - ba.x0, y - ba.y0) && visible(b, fb, x - bb.x0, y - bb.y0)) return true;
    return false;
}

// Both edges are floored, so a width of 0.5 covers pixel 0 from 0.8 but nothing from 0.2.
Box rectBox(float rx, float ry, float rw, float rh) {
    // The rectangle covers the pixels from its corner up to, not including, corner + size.
    return {toPixel(rx), toPixel(ry), toPixel(rx + rw), toPixel(ry + rh)};
}

} // namespace

bool imageHitsRect(const Image& img, int frame, float x, float y, float rx, float ry, float rw, float rh) {
    return hitsBox(img, frame, frameBox(img, x, y), rectBox(rx, ry, rw, rh));
}

bool imagesOverlap(const Image& a, int fa, float ax, float ay, const Image& b, int fb, float bx, float by) {
    return overlapBoxes(a, fa, frameBox(a, ax, ay), b, fb, frameBox(b, bx, by));
}

void CollisionLayers::store(const ImagePtr& img, int frame, float x, float y, std::uint32_t mask, int tag) {
    if (!img || mask == 0) return;
    const Box at = frameBox(*img, x, y);
    // The corner is fixed here; a later change of the picture's handle does not move the entry.
    entries_.push_back(Entry{img, frame, at.x0, at.y0, mask, tag});
}

void CollisionLayers::clear(std::uint32_t mask) {
    // An entry stored in layers 1 and 2 survives the clearing of one and goes only when its last
    // bit does.
    for (auto& e : entries_)
        e.mask &= ~mask;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.mask == 0; }),
        entries_.end());
}

std::vector<int> CollisionLayers::collideRect(float x, float y, float w, float h, std::uint32_t mask) const {
    std::vector<int> tags;
    const Box rect = rectBox(x, y, w, h);
    for (const auto& e : entries_) {
        if (!(e.mask & mask)) continue;
        const Box at{e.left, e.top, e.left + e.img->width(), e.top + e.img->height()};
        // One tag per entry hit, in the order stored, so a tag stored twice can come back twice.
        if (hitsBox(*e.img, e.frame, at, rect)) tags.push_back(e.tag);
    }
    return tags;
}

std::vector<int> CollisionLayers::collideImage(const ImagePtr& img, int frame, float x, float y,
                                               std::uint32_t mask) const {
    std::vector<int> tags;
    if (!img) return tags;
    const Box mine = frameBox(*img, x, y);
    for (const auto& e : entries_) {
        if (!(e.mask & mask)) continue;
        const Box at{e.left, e.top, e.left + e.img->width(), e.top + e.img->height()};
        if (overlapBoxes(*img, frame, mine, *e.img, e.frame, at)) tags.push_back(e.tag);
    }
    return tags;
}

} // namespace plat
