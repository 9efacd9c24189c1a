/*
 * Keeps a list of changed rectangles short and apart, and does the bookkeeping for kept pictures.
 * A rectangle absorbs its neighbours before it is listed. KeptParts::offer asks seenBefore first
 * and reaches add only for a look still remembered.
 */
#include "platform/FrameDiff.h"

namespace plat {

void PixelRect::take(const PixelRect& o) {
    x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
}

void addRect(std::vector<PixelRect>& rects, PixelRect r) {
    constexpr int kGap = 16;
    constexpr std::size_t kMaxRects = 16;
    for (std::size_t i = 0; i < rects.size();) {
        // On one axis, a span ending at 10 reaches one starting at 26 (26 <= 10 + 16), but not 27.
        if (rects[i].near(r, kGap)) {
            r.take(rects[i]);
            rects.erase(rects.begin() + long(i));
            // The grown r may reach rectangles already passed, so the scan restarts.
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(r);
    if (rects.size() <= kMaxRects) return;
    // One too many: the two that cost the fewest pixels between them become one.
    std::size_t bi = 0, bj = 1;
    long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            PixelRect u = rects[i];
            u.take(rects[j]);
            const long extra = u.area() - rects[i].area() - rects[j].area();
            // Listed rectangles lie apart, so extra is never negative and -1 can mean none yet.
            if (best < 0 || extra < best) best = extra, bi = i, bj = j;
        }
    // The joined one may now reach others: it goes in again (the rectangles never
    // overlap, or a see-through piece would be drawn twice where two meet).
    PixelRect u = rects[bi];
    u.take(rects[bj]);
    // bj > bi, so erasing it first keeps bi valid; 15 remain, so the nested call cannot exceed 16.
    rects.erase(rects.begin() + long(bj));
    rects.erase(rects.begin() + long(bi));
    addRect(rects, u);
}

void KeptParts::clear() {
    entries_.clear();
    seen_.clear();
    nextSeen_ = 0;
    bytes_ = 0;
}

bool KeptParts::seenBefore(const PixelRect& r, std::uint64_t h) {
    constexpr std::size_t kRemembered = 64;
    const std::pair<PixelRect, std::uint64_t> look{r, h};
    if (std::find(seen_.begin(), seen_.end(), look) != seen_.end()) return true;
    if (seen_.size() < kRemembered) {
        seen_.push_back(look);
    } else {
        // nextSeen_ is the oldest look here.
        seen_[nextSeen_] = look;
        nextSeen_ = (nextSeen_ + 1) % kRemembered;
    }
    return false;
}

void KeptParts::add(Entry e) {
    bytes_ += e.size();
    entries_.push_back(std::move(e));
    // The newest entry has the highest `used`, so it survives, even alone over budget.
    while (bytes_ > kBudget && entries_.size() > 1) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.used < b.used; });
        bytes_ -= oldest->size();
        entries_.erase(oldest);
    }
}

} // namespace plat
