// fn_fontsample: draws sample lines with baked fonts into one PNG, reading each
// descriptor in the game's fixed columns, so the picture shows what the game will draw.
//
//   fn_fontsample --out FILE.png [--width PX] BASE "text" [BASE "text" ...]
#include "FntColumns.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Pixels are held as 4 bytes each, R, G, B, A, in rows of w pixels with no gap between them, so
// pixel (x, y) starts at (y * w + x) * 4.
struct Sheet {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
};

bool readPng(const std::string& path, Sheet& s) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    // The format must be set between the two libpng calls: it makes the finishing call convert to
    // 8-bit RGBA whatever the file holds, and PNG_IMAGE_SIZE computes the buffer size from it.
    img.format = PNG_FORMAT_RGBA;
    s.w = int(img.width);
    s.h = int(img.height);
    s.rgba.resize(PNG_IMAGE_SIZE(img));
    return png_image_finish_read(&img, nullptr, s.rgba.data(), 0, nullptr) != 0;
}

// UTF-8 to code points; invalid bytes are taken as Latin-1.
std::vector<int> decode(const std::string& t) {
    std::vector<int> out;
    for (std::size_t i = 0; i < t.size();) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        // n is how many continuation bytes the lead byte promises; ASCII and stray continuation
        // bytes give 0 and go straight to the single-byte path below.
        int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (n) {
            // The mask keeps the payload bits of the lead byte. For E2 82 AC, n is 2 and the mask
            // 0x0F, so cp goes 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, the euro sign.
            int cp = c & (0x3F >> n);
            bool ok = true;
            for (int k = 1; k <= n; ++k) {
                if (i + k >= t.size() || (static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (t[i + k] & 0x3F);
            }
            if (ok) {
                out.push_back(cp);
                i += n + 1;
                continue;
            }
        }
        // Only one byte is consumed here, so after a broken sequence the bytes behind the lead are
        // examined afresh instead of being lost.
        out.push_back(c);
        ++i;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::string out;
    int width = 900;
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--width" && i + 1 < argc)
            width = std::atoi(argv[++i]);
        else if (i + 1 < argc) {
            rows.emplace_back(a, argv[i + 1]);
            ++i;
        }
    }
    if (out.empty() || rows.empty()) {
        std::fprintf(stderr, "usage: fn_fontsample --out FILE.png [--width PX] BASE \"text\" ...\n");
        return 1;
    }
    struct Row {
        fnt::Descriptor d;
        Sheet s;
        std::vector<int> text;
        int lineH = 0;
    };
    std::vector<Row> loaded;
    // Starts at the top margin and grows by the same 12-pixel gap as the drawing loop's y, so the
    // two must change together.
    int total = 10;
    for (auto& [base, text] : rows) {
        Row r;
        r.d = fnt::read(base + ".fnt");
        if (!r.d.ok || !readPng(base + ".png", r.s)) {
            std::fprintf(stderr, "fn_fontsample: cannot read %s\n", base.c_str());
            return 1;
        }
        r.text = decode(text);
        // The height comes from the lowest glyph bottom in the whole font, not just the characters
        // in the text, so rows in one font are equally tall.
        for (auto& g : r.d.glyphs)
            r.lineH = std::max(r.lineH, g.yoffset + g.height);
        total += r.lineH + 12;
        loaded.push_back(std::move(r));
    }
    std::vector<std::uint8_t> img(std::size_t(width) * total * 4);
    for (std::size_t i = 0; i < img.size(); i += 4) {
        img[i] = 236, img[i + 1] = 226, img[i + 2] = 200, img[i + 3] = 255;
    }
    int y = 10;
    for (auto& r : loaded) {
        std::map<int, fnt::Glyph> byId;
        for (auto& g : r.d.glyphs)
            byId[g.id] = g;
        int x = 10;
        for (int cp : r.text) {
            auto it = byId.find(cp);
            // A character the font lacks leaves no gap, as the pen does not move.
            if (it == byId.end()) continue;
            const fnt::Glyph& g = it->second;
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx) {
                    int dx = x + g.xoffset + gx, dy = y + g.yoffset + gy;
                    // Text is not wrapped; whatever runs past the picture's edge is cut off.
                    if (dx < 0 || dy < 0 || dx >= width || dy >= total) continue;
                    const std::uint8_t* s = &r.s.rgba[(std::size_t(g.y + gy) * r.s.w + g.x + gx) * 4];
                    std::uint8_t* d = &img[(std::size_t(dy) * width + dx) * 4];
                    // Text colour dark red on the white fill, the outline stays black.
                    int cr = 150 * s[0] / 255, cg = 30 * s[1] / 255, cb = 40 * s[2] / 255;
                    int a = s[3];
                    // Integer blend over the opaque background: alpha 0 keeps 236, 255 gives the
                    // text colour, and 128 on white fill gives (150 * 128 + 236 * 127) / 255 =
                    // 192.
                    d[0] = std::uint8_t((cr * a + d[0] * (255 - a)) / 255);
                    d[1] = std::uint8_t((cg * a + d[1] * (255 - a)) / 255);
                    d[2] = std::uint8_t((cb * a + d[2] * (255 - a)) / 255);
                }
            // A 0 by 0 glyph such as a space draws nothing and still moves the pen here.
            x += g.xadvance + 1;
        }
        y += r.lineH + 12;
    }
    png_image pi{};
    pi.version = PNG_IMAGE_VERSION;
    pi.width = png_uint_32(width);
    pi.height = png_uint_32(total);
    pi.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&pi, out.c_str(), 0, img.data(), 0, nullptr)) {
        std::fprintf(stderr, "fn_fontsample: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
