// The renderer's shortcuts give the very same pictures: a scene of a background, a
// board of tiles marked as the static layer and pieces over it is played through a
// script of frames (nothing changes; pieces move; a tile changes; the board fades;
// a zoom; a picture's pixels change between frames and in the middle of one; a read
// in the middle of a frame; a background that does not cover the screen; cells lit,
// moved, dimmed and put out, one or several at once; frames with no layer marked and
// a piece moving to and fro, shown from kept pictures of its parts once it comes round
// again; sparks scattered over the screen), once with
// every frame drawn as it comes and once with the shortcuts. Each frame's picture
// must match to the bit, and the shortcuts must really be taken where they can. The
// window too: at every scale, a window shown in parts (only where the picture changed)
// shows to the bit what a window drawn whole shows.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/GlRenderer.h"
#include "platform/SdlWindow.h"
#include "platform/StaticLayer.h"
#include "support/TestWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
// Xlib last: its names (None, Bool) would clash with ours.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

using plat::Blend;
using Result = plat::GlRenderer::FrameResult;
using Smoothing = plat::GlRenderer::Smoothing;

plat::ImagePtr picture(int w, int h, int frames, std::uint32_t seed, int flags) {
    plat::Pixels px;
    px.w = w * frames;
    px.h = h;
    px.rgba.resize(std::size_t(px.w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < px.w; ++x) {
            const std::uint32_t v = (std::uint32_t(x) * 7u + std::uint32_t(y) * 13u + seed) * 2654435761u;
            // Soft edges: the outer pixels are partly transparent.
            const bool edge = x % w == 0 || y == 0 || x % w == w - 1 || y == h - 1;
            px.set(x, y, (v & 0xFFFFFF00u) | (edge ? 0x60u : 0xFFu));
        }
    return std::make_shared<plat::Image>(std::move(px), w, h, 0, frames, flags);
}

struct Scene {
    plat::ImagePtr background = picture(800, 600, 1, 1, 0);
    plat::ImagePtr tiles = picture(48, 48, 4, 2, 0);
    plat::ImagePtr piece = picture(40, 40, 1, 3, plat::IMG_FILTER);
    plat::ImagePtr glow = picture(62, 62, 1, 4, plat::IMG_FILTER); // a lit cell, larger than it
};

// Where cells are lit in frame i (column, row, strength), drawn right after their tile so
// that the tiles drawn later cover part of the light: the kept layer is mended there.
struct Lit {
    int x, y;
    float alpha;
};
std::vector<Lit> litCells(int i) {
    switch (i) {
    case 30:
    case 31:
        return {{2, 2, 0.5f}};
    case 32:
        return {{5, 6, 0.5f}}; // moved
    case 33:
        return {{5, 6, 0.8f}}; // brighter
    case 35:
    case 36:
        return {{0, 0, 0.6f}, {7, 7, 0.6f}}; // far apart
    case 37:
        return {{0, 0, 0.6f}, {4, 3, 0.6f}, {7, 7, 0.3f}};
    default:
        return {};
    }
}

constexpr int kSparksFrom = 46;

// Frame i of the script. `readMidway` is set on the frame that reads the picture
// before it is finished.
void drawFrame(plat::Renderer& r, Scene& s, int i, plat::Pixels* readMidway) {
    r.resetState();
    if (i == 21) s.tiles->writePixel(1, 10, 10, 0x10E0F0FFu); // between frames
    if (i == 27) {
        r.setBlend(Blend::Alpha); // does not cover what was there
        r.setAlpha(0.5f);
    } else {
        r.setBlend(Blend::Solid);
    }
    r.drawImage(*s.background, 0, 0);
    r.setAlpha(1.0f);
    if (i == 18) r.setView(1.25f, 400, 300);
    r.setBlend(Blend::Alpha);
    if (i >= 14 && i <= 17) r.setAlpha(1.0f - 0.1f * float(i - 13)); // the border fade
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            int frame = (x + y) % 4;
            if (i >= 10 && x == 3 && y == 4) frame = (frame + 1) % 4; // a gunk cleared
            r.drawImage(*s.tiles, 208.0f + 48.0f * float(x), 108.0f + 48.0f * float(y), frame);
            for (const Lit& lit : litCells(i))
                if (lit.x == x && lit.y == y) {
                    r.setAlpha(lit.alpha);
                    r.drawImage(*s.glow, 201.0f + 48.0f * float(x), 101.0f + 48.0f * float(y));
                    r.setAlpha(1.0f);
                }
            if (i == 22 && x == 3 && y == 3) s.tiles->writePixel(2, 20, 20, 0xF02010FFu); // in mid-frame
        }
    r.setAlpha(1.0f);
    // The last frames mark no layer, as a menu over a background does.
    if (auto* gl = dynamic_cast<plat::GlRenderer*>(&r); gl && i < 38) gl->markStaticLayer();
    const float moved = i >= 5 && i <= 9 ? float(i - 4) * 3.5f
                        : i >= 39        ? 150.0f + float(i % 2) * 4.0f
                                         : 0.0f;
    r.drawImage(*s.piece, 300.0f + moved, 250.0f + moved * 0.5f);
    if (readMidway) r.readFramebuffer(*readMidway);
    r.setBlend(Blend::Light);
    r.setColor(120, 90, 60);
    r.drawRect(500, 400, 60, 30);
    // Sparks all over the screen, more than the renderer keeps rectangles for, moving:
    // the ones joined must never overlap, or a spark would be lit twice where two meet.
    if (i >= kSparksFrom)
        for (int k = 0; k < 30; ++k)
            r.drawRect(float(40 + 110 * (k % 6) + 6 * (i - kSparksFrom)),
                       float(60 + 100 * (k / 6) + (k % 3) * 4), 10, 10);
    r.setColor(255, 255, 255);
    r.setView(1.0f, 0, 0);
}

constexpr int kFrames = 48;

// The window's pixels through memory shared with the X server, which spares the copy
// through the connection (most of this check's time); kept while the size stays.
class SharedImage {
  public:
    ~SharedImage() { release(); }
    // The window's picture, or nullptr when the server shares no memory.
    XImage* read(Display* display, Window window, const XWindowAttributes& a) {
        if (!XShmQueryExtension(display)) return nullptr;
        if (!image_ || image_->width != a.width || image_->height != a.height) {
            release();
            display_ = display;
            image_ = XShmCreateImage(display, a.visual, unsigned(a.depth), ZPixmap, nullptr, &info_,
                                     unsigned(a.width), unsigned(a.height));
            if (!image_) return nullptr;
            info_.shmid =
                shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * std::size_t(image_->height),
                       IPC_CREAT | 0600);
            info_.shmaddr = image_->data =
                info_.shmid < 0 ? nullptr : static_cast<char*>(shmat(info_.shmid, nullptr, 0));
            info_.readOnly = False;
            if (!image_->data || image_->data == reinterpret_cast<char*>(-1) ||
                !XShmAttach(display, &info_)) {
                release();
                return nullptr;
            }
            XSync(display, False);
            // Marked for removal at once: it goes when both sides have let go, however the test ends.
            shmctl(info_.shmid, IPC_RMID, nullptr);
            attached_ = true;
        }
        return XShmGetImage(display, window, image_, 0, 0, AllPlanes) ? image_ : nullptr;
    }

  private:
    void release() {
        if (attached_) XShmDetach(display_, &info_), XSync(display_, False);
        if (image_) {
            if (image_->data && image_->data != reinterpret_cast<char*>(-1))
                shmdt(image_->data);
            else if (info_.shmid >= 0)
                shmctl(info_.shmid, IPC_RMID, nullptr);
            image_->data = nullptr;
            XDestroyImage(image_);
        }
        image_ = nullptr;
        attached_ = false;
        info_ = {};
        info_.shmid = -1;
    }
    Display* display_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo info_{};
    bool attached_ = false;
};

// The one of the check, made after the window and let go before it closes.
SharedImage* sharedImage = nullptr;

// Pictures are compared by a 64-bit digest of their pixels: two runs of the script
// keep no pictures, only these, so the check costs little memory and time.
class Digest {
  public:
    void add(std::uint32_t v) {
        h_ ^= v;
        h_ *= 0x100000001B3ull;
        h_ ^= h_ >> 29;
    }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

std::uint64_t digestOf(const plat::FillVector<std::uint8_t>& bytes) {
    Digest d;
    std::size_t i = 0;
    for (; i + 4 <= bytes.size(); i += 4) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + i, 4);
        d.add(v);
    }
    for (; i < bytes.size(); ++i)
        d.add(bytes[i]);
    d.add(std::uint32_t(bytes.size()));
    return d.value();
}

// What the window shows, as the X server has it (what the player sees), as the digest of
// its colours.
bool windowPixels(std::uint64_t& out) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return false;
    XImage* image = sharedImage ? sharedImage->read(display, info.info.x11.window, attributes) : nullptr;
    const bool own = image == nullptr;
    if (own)
        image = XGetImage(display, info.info.x11.window, 0, 0, unsigned(attributes.width),
                          unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return false;
    Digest d;
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            std::uint32_t p = 0;
            if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst)
                std::memcpy(&p, image->data + std::ptrdiff_t(y) * image->bytes_per_line + x * 4, 4);
            else
                p = std::uint32_t(XGetPixel(image, x, y));
            d.add(p & 0xFFFFFFu); // red, green and blue; the byte above is padding
        }
    d.add(std::uint32_t(attributes.width) << 16 | std::uint32_t(attributes.height));
    out = d.value();
    if (own) XDestroyImage(image);
    return true;
}

// The window made w by h pixels, once the window system reports it; at the screen's
// corner, so that the X server can give all of it back even when it is large.
bool resizeWindow(plat::Backend& backend, int w, int h) {
    SDL_SetWindowPosition(SDL_GL_GetCurrentWindow(), 0, 0);
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), w, h);
    auto& window = dynamic_cast<plat::SdlWindow&>(backend.window());
    for (int tries = 0; tries < 500; ++tries) {
        plat::Event ev;
        while (window.pollEvent(ev)) {
        }
        int dw = 0, dh = 0;
        window.drawableSize(dw, dh);
        if (dw == w && dh == h) return true;
        SDL_Delay(10);
    }
    return false;
}

// The script played once: per frame, the picture, the window and how it was made.
struct Run {
    std::vector<std::uint64_t> shots;   // digests of the pictures
    std::vector<std::uint64_t> windows; // digests of what the window showed
    std::vector<Result> results;
    std::vector<long> mended, redrawn, shown;
    std::vector<Smoothing> smoothing;
};

bool run(plat::GlRenderer& r, bool caching, Run& out) {
    Scene scene;
    r.setCaching(caching);
    for (int i = 0; i < kFrames; ++i) {
        plat::Pixels midway;
        drawFrame(r, scene, i, i == 23 ? &midway : nullptr);
        r.present();
        out.results.push_back(r.lastFrameResult());
        out.mended.push_back(r.lastFrameResult() == Result::LayerMended ? r.lastMendedPixels() : 0);
        out.redrawn.push_back(r.lastRedrawnPixels());
        out.shown.push_back(r.lastShownPixels());
        out.smoothing.push_back(r.lastSmoothing());
        static plat::Pixels picture; // its memory is used again frame after frame
        std::uint64_t window = 0;
        if (!r.readFramebuffer(picture) || !windowPixels(window)) return false;
        out.shots.push_back(digestOf(picture.rgba));
        out.windows.push_back(window);
    }
    return true;
}

// Left to choose, the renderer smooths a window drawn whole the quick way, parts exactly,
// and never one picture both ways (a seam): every frame shows what one of the two ways
// shows drawn whole. `exact` is the script drawn whole, exactly smoothed. A window that
// takes its picture from us (`byPicture`) is smoothed one way only, and shown whole only
// where the parts would cover it.
int checkSmoothingChosen(plat::GlRenderer& gl, int w, int h, const Run& exact, bool byPicture) {
    Run quick, chosen;
    gl.setExactSmoothingOnly(false);
    if (!run(gl, false, quick) || !run(gl, true, chosen)) {
        std::fprintf(stderr, "%dx%d: no picture to read\n", w, h);
        return 1;
    }
    int failures = 0;
    for (std::size_t i = 0; i < std::size_t(kFrames); ++i) {
        const bool isQuick = chosen.smoothing[i] == Smoothing::Quick;
        if (chosen.windows[i] != (isQuick ? quick.windows[i] : exact.windows[i])) {
            std::fprintf(stderr, "%dx%d, frame %zu: the window is not the whole picture smoothed %s\n", w, h,
                         i, isQuick ? "quickly" : "exactly");
            ++failures;
        }
    }
    // Drawn whole: quick. The next small change smooths the whole window exactly, once;
    // later ones only their parts.
    // (Our picture goes whole as the letterbox; its bars stay black.)
    const plat::Letterbox lb = plat::letterboxFor(w, h);
    const long window = byPicture ? long(lb.w) * lb.h : long(w) * h;
    struct Expect {
        int frame;
        Smoothing smoothing;
        bool whole;
    };
    const Expect throughGl[] = {
        {0, Smoothing::Quick, true},  {5, Smoothing::Exact, true},
        {6, Smoothing::Exact, false}, {9, Smoothing::Exact, false},
        {22, Smoothing::Quick, true}, {28, Smoothing::Quick, true}, // the background changed under all
        {30, Smoothing::Exact, true}, {32, Smoothing::Exact, false}};
    const Expect ourPicture[] = {{0, Smoothing::Exact, true},   {5, Smoothing::Exact, false},
                                 {6, Smoothing::Exact, false},  {9, Smoothing::Exact, false},
                                 {22, Smoothing::Exact, true},  {28, Smoothing::Exact, true},
                                 {30, Smoothing::Exact, false}, {32, Smoothing::Exact, false}};
    for (const Expect& e : byPicture ? ourPicture : throughGl) {
        const std::size_t f = std::size_t(e.frame);
        if (chosen.smoothing[f] != e.smoothing || (chosen.shown[f] >= window) != e.whole) {
            std::fprintf(stderr, "%dx%d, frame %d: smoothed %s over %ld pixels, expected %s over %s\n", w, h,
                         e.frame, chosen.smoothing[f] == Smoothing::Quick ? "quickly" : "exactly",
                         chosen.shown[f], e.smoothing == Smoothing::Quick ? "quickly" : "exactly",
                         e.whole ? "the window" : "less");
            ++failures;
        }
    }
    return failures;
}

// The script with and without the shortcuts in a window of w by h; the number of faults.
// The window is smoothed exactly all the time, so that what it shows in parts can be
// compared to the bit with what it shows drawn whole.
int check(plat::Backend& backend, plat::GlRenderer& gl, int w, int h) {
    Run plain, cached;
    gl.setExactSmoothingOnly(true);
    if (!resizeWindow(backend, w, h) || !run(gl, false, plain) || !run(gl, true, cached)) {
        std::fprintf(stderr, "%dx%d: no picture to read\n", w, h);
        return 1;
    }
    int failures = 0;
    for (int i = 0; i < kFrames; ++i) {
        if (plain.shots[std::size_t(i)] != cached.shots[std::size_t(i)]) {
            std::fprintf(stderr, "%dx%d, frame %d: the picture differs from the one drawn as it comes\n", w,
                         h, i);
            ++failures;
        }
        if (plain.windows[std::size_t(i)] != cached.windows[std::size_t(i)]) {
            std::fprintf(stderr,
                         "%dx%d, frame %d: the window shows other pixels than when drawn as it comes\n", w, h,
                         i);
            ++failures;
        }
        if (plain.results[std::size_t(i)] != Result::Drawn) {
            std::fprintf(stderr, "%dx%d, frame %d: a shortcut was taken with caching off\n", w, h, i);
            ++failures;
        }
    }
    // Where the script allows a shortcut, it is taken; where it does not, it is not. A
    // mended layer is redrawn only around what changed (a lit cell: 62 pixels square),
    // and so is the picture of a frame that differs little from the one before it (a
    // piece of 40 pixels moved a little: one rectangle; moved far: two).
    struct Expect {
        int frame;
        Result result;
        long mendedAtMost = 0;
        long redrawnAtMost = 0;
        int parts = 1; // the redrawn rectangles, of about the same size
    };
    constexpr long kOneLight = 70 * 70, kPieceMoved = 50 * 50, kPieceJumped = 2 * 45 * 45;
    constexpr long kSparks = 60'000; // all 30 in one rectangle would be 576 by 424 pixels
    auto& window = dynamic_cast<plat::SdlWindow&>(backend.window());
    const bool byPicture = window.picture() != nullptr;
    const Expect expected[] = {
        {0, Result::Drawn},
        {1, Result::Unchanged},
        {4, Result::Unchanged},
        {5, Result::Drawn, 0, kPieceMoved}, // the layer is kept from its second frame on
        {6, Result::FromLayer, 0, kPieceMoved},
        {9, Result::FromLayer, 0, kPieceMoved},
        {10, Result::LayerMended, 60 * 60}, // a tile changed
        {11, Result::Unchanged},
        {13, Result::Unchanged},
        {14, Result::LayerMended, 400 * 400, 400 * 400}, // the board fades: the board, not the background
        {17, Result::LayerMended, 400 * 400},
        {18, Result::LayerMended, 500 * 500}, // zoomed
        {19, Result::LayerMended, 500 * 500},
        {20, Result::Unchanged},
        {21, Result::LayerMended, 400 * 400}, // the tiles' pixels changed
        {22, Result::Drawn},                  // ... in the middle of the frame
        {23, Result::Drawn},                  // read in the middle of the frame
        {24, Result::LayerMended, 400 * 400},
        {26, Result::Unchanged},
        {27, Result::Drawn}, // the background does not cover the screen
        {28, Result::FromLayer},
        {29, Result::Unchanged},
        {30, Result::LayerMended, kOneLight, kOneLight}, // a cell lit
        {31, Result::Unchanged},
        {32, Result::LayerMended, 2 * kOneLight, 2 * kOneLight, 2}, // moved: where it was and where it is
        {33, Result::LayerMended, kOneLight},
        {34, Result::LayerMended, kOneLight},     // put out
        {35, Result::LayerMended, 2 * kOneLight}, // two far apart stay two
        {36, Result::Unchanged},
        {37, Result::LayerMended, 2 * kOneLight}, // one more lit, one dimmed
        {38, Result::Drawn, 0, 3 * kOneLight, 3}, // no layer marked: the lights go out
        {39, Result::Drawn, 0, kPieceJumped, 2},
        {40, Result::Drawn, 0, kPieceMoved},
        {41, Result::Drawn, 0, kPieceMoved},
        // The piece's two places are kept from their second showing, and the window that
        // takes our picture is shown from them from the third on.
        {42, Result::Drawn, 0, kPieceMoved},
        {43, Result::Drawn, 0, kPieceMoved},
        {44, byPicture ? Result::FromKeptParts : Result::Drawn, 0, kPieceMoved},
        {45, byPicture ? Result::FromKeptParts : Result::Drawn, 0, kPieceMoved},
        // Scattered sparks are redrawn in a few rows of them, not as one rectangle around all.
        {kSparksFrom, Result::Drawn, 0, kSparks, 16},
        {kSparksFrom + 1, Result::Drawn, 0, kSparks, 16},
    };
    // A window shown in parts draws and shows only the redrawn parts of the picture,
    // scaled, with a pixel around them; smoothed (at other than whole-number scales)
    // also the texel around them that the smoothing mixes in. Other windows all.
    const plat::Letterbox lb = plat::letterboxFor(w, h);
    const double scale = double(lb.w) / plat::kScreenWidth;
    const bool smoothed = lb.w % plat::kScreenWidth != 0 || lb.h % plat::kScreenHeight != 0;
    const bool inParts = window.showsParts();
    const auto shownAtMost = [&](long redrawn, int parts) {
        const double side = (std::sqrt(double(redrawn) / parts) + (smoothed ? 2.0 : 0.0)) * scale + 4.0;
        return inParts ? long(side * side * parts) : long(w) * h;
    };
    for (const Expect& e : expected) {
        const std::size_t f = std::size_t(e.frame);
        if (cached.results[f] != e.result) {
            std::fprintf(stderr, "%dx%d, frame %d: result %d, expected %d\n", w, h, e.frame,
                         int(cached.results[f]), int(e.result));
            ++failures;
        }
        if (e.redrawnAtMost > 0 && cached.redrawn[f] > e.redrawnAtMost) {
            std::fprintf(stderr, "%dx%d, frame %d: %ld pixels of the picture redrawn, expected at most %ld\n",
                         w, h, e.frame, cached.redrawn[f], e.redrawnAtMost);
            ++failures;
        }
        if (e.redrawnAtMost > 0 && cached.shown[f] > shownAtMost(e.redrawnAtMost, e.parts)) {
            std::fprintf(stderr, "%dx%d, frame %d: %ld pixels of the window drawn, expected at most %ld\n", w,
                         h, e.frame, cached.shown[f], shownAtMost(e.redrawnAtMost, e.parts));
            ++failures;
        }
        if (e.mendedAtMost > 0 && cached.mended[f] > e.mendedAtMost) {
            std::fprintf(stderr, "%dx%d, frame %d: %ld pixels of the layer redrawn, expected at most %ld\n",
                         w, h, e.frame, cached.mended[f], e.mendedAtMost);
            ++failures;
        }
    }
    if (smoothed) failures += checkSmoothingChosen(gl, w, h, plain, byPicture);
    return failures;
}

} // namespace

int main() {
    auto backend = openTestWindow("Ferrow Nib frame cache check");
    if (!backend) return -1;
    auto* gl = dynamic_cast<plat::GlRenderer*>(&backend->renderer());
    if (!gl) return -1;
    SharedImage shared;
    sharedImage = &shared;
    // One to one; scaled with smoothing to fill the window (two common sizes), and into
    // a letterbox with bars at the sides and with bars above and below.
    struct Size {
        int w, h;
    };
    constexpr Size sizes[] = {{800, 600}, {1280, 960}, {1024, 768}, {1000, 700}, {900, 760}};
    int failures = 0;
    // Both ways of showing: the picture put onto the window by us where the window takes
    // it (a software renderer), and through the GL driver.
    auto& window = dynamic_cast<plat::SdlWindow&>(backend->window());
    const bool takesPictures = window.picture() != nullptr;
    for (const bool byPicture : {true, false}) {
        if (byPicture && !takesPictures) continue;
        window.allowPictures(byPicture);
        for (const Size& size : sizes)
            failures += check(*backend, *gl, size.w, size.h);
    }
    window.allowPictures(true);
    sharedImage = nullptr;
    if (failures == 0) std::printf("PASS\n");
    return failures == 0 ? 0 : 1;
}
