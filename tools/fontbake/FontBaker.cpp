// fn_fontbake: bakes a TrueType/OpenType font at one pixel size into a PNG glyph sheet
// and a BMFont text descriptor that the game's fixed-column reader takes exactly.
//
//   fn_fontbake --font FILE --size PX --out BASE [--fallback FILE] [--embolden PX]
//               [--outline PX] [--padding PX] [--width PX] [--metrics FILE] [--face NAME]
//
// Writes BASE.png and BASE.fnt; with --metrics also a plain table of the metrics as
// baked (id x y width height xoffset yoffset xadvance), which the tests compare with
// what the descriptor reads back as.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string font, fallback, out, metrics, face;
    int size = 0;
    int embolden = 0; // 1/64 pixel units after parsing
    int outline = 0;  // pixels of dark outline around the white fill
    int padding = 3;
    int width = 512;
};

struct Glyph {
    int id = 0;
    int w = 0, h = 0;      // bitmap size
    int left = 0, top = 0; // bearing from the pen position / baseline
    int advance = 0;
    std::vector<std::uint8_t> fill, edge; // coverage of the fill and of the outline ring
    int x = 0, y = 0;                     // place on the sheet
};

[[noreturn]] void fail(const std::string& msg) {
    std::fprintf(stderr, "fn_fontbake: %s\n", msg.c_str());
    std::exit(1);
}

// The characters every font carries: printable ASCII, the printable half of Latin-1,
// the euro sign and the typographic marks a text may use when saved as UTF-8.
std::vector<int> charset() {
    std::vector<int> ids;
    for (int c = 32; c <= 126; ++c)
        ids.push_back(c);
    for (int c = 160; c <= 255; ++c)
        ids.push_back(c);
    for (int c : {8211, 8212, 8216, 8217, 8218, 8220, 8221, 8222, 8226, 8230, 8364, 8482})
        ids.push_back(c);
    return ids;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "--font")
            o.font = next();
        else if (a == "--fallback")
            o.fallback = next();
        else if (a == "--out")
            o.out = next();
        else if (a == "--metrics")
            o.metrics = next();
        else if (a == "--face")
            o.face = next();
        else if (a == "--size")
            o.size = std::atoi(next().c_str());
        else if (a == "--embolden")
            o.embolden = int(std::lround(std::atof(next().c_str()) * 64));
        else if (a == "--outline")
            o.outline = std::atoi(next().c_str());
        else if (a == "--padding")
            o.padding = std::atoi(next().c_str());
        else if (a == "--width")
            o.width = std::atoi(next().c_str());
        else
            fail("unknown argument " + a);
    }
    if (o.font.empty() || o.out.empty() || o.size < 4 || o.size > 200)
        fail("usage: fn_fontbake --font FILE --size PX --out BASE [--fallback FILE] [--embolden PX] "
             "[--outline PX] [--padding PX] [--width PX] [--metrics FILE] [--face NAME]");
    if (o.padding < 1 || o.outline < 0 || o.outline > 8 || o.width < 64 || o.width > 4096)
        fail("padding, outline or width out of range");
    return o;
}

std::vector<std::uint8_t> copyBitmap(const FT_Bitmap& bm) {
    std::vector<std::uint8_t> px(std::size_t(bm.width) * bm.rows);
    for (unsigned r = 0; r < bm.rows; ++r)
        for (unsigned c = 0; c < bm.width; ++c) {
            std::uint8_t v = bm.buffer[r * bm.pitch + c];
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                v = (bm.buffer[r * bm.pitch + c / 8] & (0x80 >> (c % 8))) ? 255 : 0;
            px[r * bm.width + c] = v;
        }
    return px;
}

// Renders one character. With an outline, the glyph is stroked and the fill is placed
// inside the stroke's bitmap, so both share one box.
bool renderGlyph(FT_Library lib, FT_Face face, const Options& o, int id, Glyph& g) {
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(id));
    if (index == 0) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL)) return false;
    FT_GlyphSlot slot = face->glyph;
    if (o.embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&slot->outline, o.embolden);
    g.id = id;
    g.advance = int(std::lround(slot->advance.x / 64.0)) + (o.embolden + 63) / 64 + o.outline;

    FT_Glyph fillGlyph;
    if (FT_Get_Glyph(slot, &fillGlyph)) return false;
    FT_Glyph edgeGlyph = nullptr;
    if (o.outline > 0) {
        FT_Stroker stroker;
        FT_Stroker_New(lib, &stroker);
        FT_Stroker_Set(stroker, o.outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_Copy(fillGlyph, &edgeGlyph);
        FT_Glyph_StrokeBorder(&edgeGlyph, stroker, 0, 1);
        FT_Stroker_Done(stroker);
    }
    FT_Glyph_To_Bitmap(&fillGlyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
    auto* fb = reinterpret_cast<FT_BitmapGlyph>(fillGlyph);
    std::vector<std::uint8_t> fill = copyBitmap(fb->bitmap);
    int fw = int(fb->bitmap.width), fh = int(fb->bitmap.rows);
    g.left = fb->left;
    g.top = fb->top;
    g.w = fw;
    g.h = fh;
    g.fill = fill;
    if (edgeGlyph) {
        FT_Glyph_To_Bitmap(&edgeGlyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
        auto* eb = reinterpret_cast<FT_BitmapGlyph>(edgeGlyph);
        int ew = int(eb->bitmap.width), eh = int(eb->bitmap.rows);
        if (ew > 0 && eh > 0) {
            g.edge = copyBitmap(eb->bitmap);
            g.fill.assign(std::size_t(ew) * eh, 0);
            int dx = fb->left - eb->left, dy = eb->top - fb->top;
            for (int r = 0; r < fh; ++r)
                for (int c = 0; c < fw; ++c) {
                    int x = c + dx, y = r + dy;
                    if (x >= 0 && y >= 0 && x < ew && y < eh) g.fill[y * ew + x] = fill[r * fw + c];
                }
            g.left = eb->left;
            g.top = eb->top;
            g.w = ew;
            g.h = eh;
        }
        FT_Done_Glyph(edgeGlyph);
    }
    FT_Done_Glyph(fillGlyph);
    // Trim empty rows and columns so the glyph box is tight (space becomes 0 by 0).
    int x0 = g.w, y0 = g.h, x1 = -1, y1 = -1;
    for (int r = 0; r < g.h; ++r)
        for (int c = 0; c < g.w; ++c) {
            std::size_t i = std::size_t(r) * g.w + c;
            if (g.fill[i] || (!g.edge.empty() && g.edge[i])) {
                x0 = std::min(x0, c), x1 = std::max(x1, c), y0 = std::min(y0, r), y1 = std::max(y1, r);
            }
        }
    if (x1 < 0) {
        g.w = g.h = 0;
        g.fill.clear();
        g.edge.clear();
        return true;
    }
    int nw = x1 - x0 + 1, nh = y1 - y0 + 1;
    std::vector<std::uint8_t> nf(std::size_t(nw) * nh), ne;
    if (!g.edge.empty()) ne.resize(nf.size());
    for (int r = 0; r < nh; ++r)
        for (int c = 0; c < nw; ++c) {
            std::size_t s = std::size_t(r + y0) * g.w + (c + x0), d = std::size_t(r) * nw + c;
            nf[d] = g.fill[s];
            if (!ne.empty()) ne[d] = g.edge[s];
        }
    g.fill.swap(nf);
    g.edge.swap(ne);
    g.left += x0;
    g.top -= y0;
    g.w = nw;
    g.h = nh;
    return true;
}

void writePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        std::fclose(f);
        fail("PNG write failed for " + path);
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info); // no time or text chunks: the same input gives the same bytes
    for (int r = 0; r < h; ++r)
        png_write_row(png, rgba.data() + std::size_t(r) * w * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(f) != 0) fail("cannot finish " + path);
}

// The reader takes positions from 4 characters and sizes and offsets from 3, so every
// value is checked before it is written.
void checkFits(const Glyph& g, int xoff, int yoff) {
    auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    if (!within(g.x, 0, 9999) || !within(g.y, 0, 9999) || !within(g.w, 0, 999) || !within(g.h, 0, 999) ||
        !within(xoff, -99, 999) || !within(yoff, -99, 999) || !within(g.advance, 0, 999) ||
        !within(g.id, 0, 9999))
        fail("glyph " + std::to_string(g.id) + " does not fit the descriptor's columns");
}

std::string pad(const std::string& key, int value, int width) {
    std::string v = std::to_string(value);
    std::string s = key + v;
    if (int(v.size()) < width) s.append(std::size_t(width - int(v.size())), ' ');
    return s + " ";
}

} // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) fail("FreeType did not start");
    FT_Face face = nullptr, fallback = nullptr;
    if (FT_New_Face(lib, o.font.c_str(), 0, &face)) fail("cannot open font " + o.font);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(o.size))) fail("cannot size font " + o.font);
    if (!o.fallback.empty()) {
        if (FT_New_Face(lib, o.fallback.c_str(), 0, &fallback)) fail("cannot open font " + o.fallback);
        FT_Set_Pixel_Sizes(fallback, 0, FT_UInt(o.size));
    }

    std::vector<Glyph> glyphs;
    for (int id : charset()) {
        Glyph g;
        if (renderGlyph(lib, face, o, id, g) || (fallback && renderGlyph(lib, fallback, o, id, g))) {
            glyphs.push_back(std::move(g));
            continue;
        }
        if (id == 173 || id == 160) { // soft hyphen and no-break space may be absent: draw as hyphen / space
            Glyph s;
            renderGlyph(lib, face, o, id == 173 ? '-' : ' ', s);
            s.id = id;
            glyphs.push_back(std::move(s));
            continue;
        }
        fail("character " + std::to_string(id) + " is missing from " + o.font +
             (fallback ? " and the fallback" : ""));
    }

    int ascender = int(std::ceil(face->size->metrics.ascender / 64.0)) + o.outline;
    int lineHeight = int(std::ceil(face->size->metrics.height / 64.0)) + 2 * o.outline;

    // Shelf packing in code order: rows of glyphs, each row as high as its tallest glyph.
    int x = o.padding, y = o.padding, rowH = 0;
    for (Glyph& g : glyphs) {
        if (x + g.w + o.padding > o.width) {
            x = o.padding;
            y += rowH + o.padding;
            rowH = 0;
        }
        if (g.w + 2 * o.padding > o.width) fail("glyph wider than the sheet");
        g.x = x;
        g.y = y;
        x += g.w + o.padding;
        rowH = std::max(rowH, g.h);
    }
    int height = y + rowH + o.padding;
    height = (height + 3) / 4 * 4;

    // White fill, dark outline; the game tints the white part with the text colour.
    std::vector<std::uint8_t> sheet(std::size_t(o.width) * height * 4, 0);
    for (std::size_t i = 0; i < sheet.size(); i += 4)
        sheet[i] = sheet[i + 1] = sheet[i + 2] = 255;
    for (const Glyph& g : glyphs)
        for (int r = 0; r < g.h; ++r)
            for (int c = 0; c < g.w; ++c) {
                std::size_t s = std::size_t(r) * g.w + c;
                std::uint8_t* p = &sheet[(std::size_t(g.y + r) * o.width + (g.x + c)) * 4];
                int fa = g.fill[s];
                int ea = g.edge.empty() ? 0 : g.edge[s];
                int a = std::max(fa, ea);
                int lum = a ? 255 * fa / a : 255;
                if (g.edge.empty()) lum = 255;
                p[0] = p[1] = p[2] = std::uint8_t(lum);
                p[3] = std::uint8_t(a);
            }
    writePng(o.out + ".png", o.width, height, sheet);

    std::string faceName =
        o.face.empty() ? std::string(face->family_name ? face->family_name : "font") : o.face;
    std::string pngName = o.out.substr(o.out.find_last_of('/') + 1) + ".png";
    std::ostringstream fnt, met;
    fnt << "info face=\"" << faceName << "\" size=" << o.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100"
        << " smooth=1 aa=1 padding=0,0,0,0 spacing=" << o.padding << "," << o.padding
        << " outline=" << o.outline << "\r\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << ascender << " " << pad("scaleW=", o.width, 4)
        << pad("scaleH=", height, 4) << "pages=1 packed=0\r\n";
    fnt << "page id=0 file=\"" << pngName << "\"\r\n";
    fnt << "chars count=" << glyphs.size() << "\r\n";
    for (const Glyph& g : glyphs) {
        int xoff = g.left, yoff = ascender - g.top;
        checkFits(g, xoff, yoff);
        fnt << "char " << pad("id=", g.id, 4) << pad("x=", g.x, 4) << pad("y=", g.y, 4)
            << pad("width=", g.w, 3) << pad("height=", g.h, 3) << pad("xoffset=", xoff, 3)
            << pad("yoffset=", yoff, 3) << pad("xadvance=", g.advance, 3) << "page=0 chnl=15\r\n";
        met << g.id << ' ' << g.x << ' ' << g.y << ' ' << g.w << ' ' << g.h << ' ' << xoff << ' ' << yoff
            << ' ' << g.advance << '\n';
    }
    fnt << "kernings count=0\r\n";
    std::ofstream(o.out + ".fnt", std::ios::binary) << fnt.str();
    if (!o.metrics.empty()) {
        std::ofstream m(o.metrics, std::ios::binary);
        m << "# id x y width height xoffset yoffset xadvance; sheet " << o.width << " " << height << "\n"
          << met.str();
    }
    FT_Done_Face(face);
    if (fallback) FT_Done_Face(fallback);
    FT_Done_FreeType(lib);
    return 0;
}
