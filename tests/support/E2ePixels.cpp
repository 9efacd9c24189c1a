// The e2e scripts' eyes: takes a window's picture straight from the X server and answers
// what the scripts ask of pictures (a colour at a point, how many pixels two pictures
// differ in, how bright a box is). The scripts ask again and again while they wait for a
// screen, and a program of ours that starts in a few milliseconds keeps their polling
// from taking the cores the games under test need.
//
//   e2e_pixels shot <window|root> <file> [WxH+X+Y] [--logical]
//       the window (an id as xdotool gives it) or the whole screen into a PNG packed for
//       speed; the box cuts a part out; --logical scales the result to 800x600
//   e2e_pixels rgb <file> [--logical] <x> <y> [<x> <y>...]
//       "r g b" (0 to 255) a line per point; with --logical the points are on the
//       picture scaled to 800x600
//   e2e_pixels differ <file> <file> [--fuzz <percent>] [--box WxH+X+Y]
//       the number of pixels in which the two differ by more than the fuzz (10 % unless
//       given) in some channel
//   e2e_pixels grey <file> <mean|max|deviation> [WxH+X+Y]
//       the mean, the largest value or the standard deviation of the grey (0 to 1)
//   e2e_pixels count <file> <WxH+X+Y> <r lo-hi> <g lo-hi> <b lo-hi>
//       the number of pixels of the box whose channels all lie in the ranges (0 to 255)
//
// Exit 0 with the answer on stdout; 1 when a picture cannot be taken or read; 2 for
// arguments it does not understand.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Image.h"

namespace {

constexpr int kLogicalW = 800;
constexpr int kLogicalH = 600;

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

int usage() {
    std::fprintf(stderr, "usage: e2e_pixels shot|rgb|differ|grey|count ... (see E2ePixels.cpp)\n");
    return 2;
}

bool parseBox(const std::string& text, Box& box) {
    char tail = 0;
    return std::sscanf(text.c_str(), "%dx%d+%d+%d%c", &box.w, &box.h, &box.x, &box.y, &tail) == 4 &&
           box.w > 0 && box.h > 0 && box.x >= 0 && box.y >= 0;
}

bool parseInt(const char* text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 0);
    if (end == text || *end != '\0') return false;
    value = int(v);
    return true;
}

bool readPicture(const std::string& path, plat::Pixels& px) {
    std::string error;
    if (plat::decodeImageFileDirect(path, px, error)) return true;
    std::fprintf(stderr, "e2e_pixels: %s\n", error.c_str());
    return false;
}

bool writePicture(const std::string& path, const plat::Pixels& px) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!plat::encodePng(px, bytes, error, plat::PngPacking::Quick)) {
        std::fprintf(stderr, "e2e_pixels: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    // Plainly written: these pictures are looked at once and thrown away, never kept
    // through a crash.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) return false;
    if (!ok) std::fprintf(stderr, "e2e_pixels: cannot write %s\n", path.c_str());
    return ok;
}

plat::Pixels cut(const plat::Pixels& px, const Box& box) {
    plat::Pixels out;
    out.w = std::max(0, std::min(box.w, px.w - box.x));
    out.h = std::max(0, std::min(box.h, px.h - box.y));
    out.rgba.resize(std::size_t(out.w) * out.h * 4);
    for (int y = 0; y < out.h; ++y)
        std::copy_n(&px.rgba[(std::size_t(box.y + y) * px.w + box.x) * 4], std::size_t(out.w) * 4,
                    &out.rgba[std::size_t(y) * out.w * 4]);
    return out;
}

// The picture at another size, each new pixel the mean of the old pixels it covers (one
// old pixel, the nearest, where it grows).
plat::Pixels scaled(const plat::Pixels& px, int w, int h) {
    plat::Pixels out;
    out.w = w;
    out.h = h;
    out.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const int y0 = int(std::int64_t(y) * px.h / h);
        const int y1 = std::max(y0 + 1, int(std::int64_t(y + 1) * px.h / h));
        for (int x = 0; x < w; ++x) {
            const int x0 = int(std::int64_t(x) * px.w / w);
            const int x1 = std::max(x0 + 1, int(std::int64_t(x + 1) * px.w / w));
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += px.rgba[(std::size_t(sy) * px.w + sx) * 4 + c];
            const unsigned n = unsigned((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c)
                out.rgba[(std::size_t(y) * w + x) * 4 + c] = std::uint8_t((sum[c] + n / 2) / n);
        }
    }
    return out;
}

// The lowest set bit of a channel's mask and the channel's largest value.
void maskShape(unsigned long mask, int& shift, unsigned long& top) {
    shift = 0;
    while (mask && !(mask & 1))
        mask >>= 1, ++shift;
    top = mask ? mask : 1;
}

// The window (or the root) into px: the whole of it, or the box of it when one is given.
bool takeShot(const std::string& which, const Box* box, plat::Pixels& px) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "e2e_pixels: no X display\n");
        return false;
    }
    Window window = DefaultRootWindow(display);
    int id = 0;
    if (which != "root") {
        if (!parseInt(which.c_str(), id)) {
            XCloseDisplay(display);
            return false;
        }
        window = Window(unsigned(id));
    }
    // A window that has just gone answers with an X error: a failed shot, not an abort.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
        Box area{0, 0, attributes.width, attributes.height};
        if (box) {
            area.x = std::min(box->x, attributes.width - 1);
            area.y = std::min(box->y, attributes.height - 1);
            area.w = std::min(box->w, attributes.width - area.x);
            area.h = std::min(box->h, attributes.height - area.y);
        }
        image = XGetImage(display, window, area.x, area.y, unsigned(area.w), unsigned(area.h), AllPlanes,
                          ZPixmap);
    }
    if (!image) {
        XCloseDisplay(display);
        std::fprintf(stderr, "e2e_pixels: no picture of %s\n", which.c_str());
        return false;
    }
    px.w = image->width;
    px.h = image->height;
    px.rgba.resize(std::size_t(px.w) * px.h * 4);
    if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xff0000 &&
        image->green_mask == 0xff00 && image->blue_mask == 0xff) {
        // The usual layout of a 24-bit screen: B, G, R and a spare byte.
        for (int y = 0; y < px.h; ++y) {
            const auto* in =
                reinterpret_cast<const std::uint8_t*>(image->data) + std::size_t(y) * image->bytes_per_line;
            std::uint8_t* out = &px.rgba[std::size_t(y) * px.w * 4];
            for (int x = 0; x < px.w; ++x, in += 4, out += 4) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = 255;
            }
        }
    } else {
        int shifts[3];
        unsigned long tops[3];
        maskShape(image->red_mask, shifts[0], tops[0]);
        maskShape(image->green_mask, shifts[1], tops[1]);
        maskShape(image->blue_mask, shifts[2], tops[2]);
        for (int y = 0; y < px.h; ++y)
            for (int x = 0; x < px.w; ++x) {
                const unsigned long value = XGetPixel(image, x, y);
                std::uint8_t* out = &px.rgba[(std::size_t(y) * px.w + x) * 4];
                for (int c = 0; c < 3; ++c)
                    out[c] = std::uint8_t(((value >> shifts[c]) & tops[c]) * 255 / tops[c]);
                out[3] = 255;
            }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return true;
}

int shot(int argc, char** argv) {
    if (argc < 2) return usage();
    Box box;
    bool logical = false, boxed = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--logical")
            logical = true;
        else if (parseBox(arg, box))
            boxed = true;
        else
            return usage();
    }
    plat::Pixels px;
    if (!takeShot(argv[0], boxed ? &box : nullptr, px)) return 1;
    if (logical) px = scaled(px, kLogicalW, kLogicalH);
    return writePicture(argv[1], px) ? 0 : 1;
}

int rgb(int argc, char** argv) {
    if (argc < 1) return usage();
    int i = 1;
    const bool logical = i < argc && std::string(argv[i]) == "--logical";
    if (logical) ++i;
    if ((argc - i) % 2 != 0 || argc == i) return usage();
    plat::Pixels px;
    if (!readPicture(argv[0], px)) return 1;
    std::string answer;
    for (; i < argc; i += 2) {
        int x = 0, y = 0;
        if (!parseInt(argv[i], x) || !parseInt(argv[i + 1], y)) return usage();
        // A logical point is the mean of the pixels it covers.
        const Box area =
            logical ? Box{int(std::int64_t(x) * px.w / kLogicalW), int(std::int64_t(y) * px.h / kLogicalH),
                          std::max(1, px.w / kLogicalW), std::max(1, px.h / kLogicalH)}
                    : Box{x, y, 1, 1};
        if (x < 0 || y < 0 || area.x + area.w > px.w || area.y + area.h > px.h) {
            std::fprintf(stderr, "e2e_pixels: %d,%d lies outside the picture\n", x, y);
            return 1;
        }
        const plat::Pixels one = scaled(cut(px, area), 1, 1);
        answer += std::to_string(one.rgba[0]) + " " + std::to_string(one.rgba[1]) + " " +
                  std::to_string(one.rgba[2]) + "\n";
    }
    std::fputs(answer.c_str(), stdout);
    return 0;
}

int differ(int argc, char** argv) {
    if (argc < 2) return usage();
    double fuzz = 10.0;
    Box box;
    bool boxed = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fuzz" && i + 1 < argc)
            fuzz = std::atof(argv[++i]);
        else if (arg == "--box" && i + 1 < argc && parseBox(argv[i + 1], box))
            boxed = true, ++i;
        else
            return usage();
    }
    plat::Pixels a, b;
    if (!readPicture(argv[0], a) || !readPicture(argv[1], b)) return 1;
    if (boxed) a = cut(a, box), b = cut(b, box);
    if (a.w != b.w || a.h != b.h) {
        std::fprintf(stderr, "e2e_pixels: the pictures differ in size\n");
        return 1;
    }
    // A channel differs when it is fuzz % of its range or more apart (any bit apart with a
    // fuzz of 0).
    const double limit = std::max(fuzz / 100.0 * 255.0, 0.5);
    long count = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        bool apart = false;
        for (int c = 0; c < 3; ++c)
            apart = apart || std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) >= limit;
        count += apart;
    }
    std::printf("%ld\n", count);
    return 0;
}

int grey(int argc, char** argv) {
    if (argc < 2 || argc > 3) return usage();
    const std::string what = argv[1];
    if (what != "mean" && what != "max" && what != "deviation") return usage();
    Box box;
    if (argc == 3 && !parseBox(argv[2], box)) return usage();
    plat::Pixels px;
    if (!readPicture(argv[0], px)) return 1;
    if (argc == 3) px = cut(px, box);
    if (px.w <= 0 || px.h <= 0) return 1;
    double sum = 0, squares = 0, top = 0;
    for (std::size_t i = 0; i < px.rgba.size(); i += 4) {
        const double v =
            (0.212656 * px.rgba[i] + 0.715158 * px.rgba[i + 1] + 0.072186 * px.rgba[i + 2]) / 255.0;
        sum += v;
        squares += v * v;
        top = std::max(top, v);
    }
    const double n = double(px.w) * px.h, mean = sum / n;
    const double value = what == "mean"  ? mean
                         : what == "max" ? top
                                         : std::sqrt(std::max(0.0, squares / n - mean * mean));
    std::printf("%.6f\n", value);
    return 0;
}

bool parseRange(const char* text, int& lo, int& hi) {
    char tail = 0;
    return std::sscanf(text, "%d-%d%c", &lo, &hi, &tail) == 2 && lo <= hi;
}

int count(int argc, char** argv) {
    if (argc != 5) return usage();
    Box box;
    int lo[3], hi[3];
    if (!parseBox(argv[1], box)) return usage();
    for (int c = 0; c < 3; ++c)
        if (!parseRange(argv[2 + c], lo[c], hi[c])) return usage();
    plat::Pixels px;
    if (!readPicture(argv[0], px)) return 1;
    px = cut(px, box);
    long n = 0;
    for (std::size_t i = 0; i < px.rgba.size(); i += 4) {
        bool inside = true;
        for (int c = 0; c < 3; ++c)
            inside = inside && px.rgba[i + c] >= lo[c] && px.rgba[i + c] <= hi[c];
        n += inside;
    }
    std::printf("%ld\n", n);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string verb = argv[1];
    if (verb == "shot") return shot(argc - 2, argv + 2);
    if (verb == "rgb") return rgb(argc - 2, argv + 2);
    if (verb == "differ") return differ(argc - 2, argv + 2);
    if (verb == "grey") return grey(argc - 2, argv + 2);
    if (verb == "count") return count(argc - 2, argv + 2);
    return usage();
}
