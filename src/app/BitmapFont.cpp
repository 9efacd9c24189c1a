/*
 * Reads a bitmap font, a PNG sheet with a text descriptor of its glyphs, and measures and draws
 * UTF-8 text with it. Load and Create fetch both files and pass the descriptor through
 * ReadCheckedDescriptor, which fills the glyph tables and then judges them. Measuring and drawing
 * share one path: DecodeCodePoints splits the text, SlotOf turns each code into a table index, and
 * the tables give size, offset and advance. Draw either moves the pen or, with ChangeHandle set,
 * shifts the image handle, which is state that outlives the call.
 */
#include "app/BitmapFont.h"

#include <algorithm>
#include <cmath>

#include "app/ErrorReport.h"
#include "app/TextDraw.h"
#include "app/Utility.h"
#include "platform/Files.h"
#include "platform/Renderer.h"

namespace {

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::string_view(s).substr(0, prefix.size()) == prefix;
}

// The number in the `count` characters right after the first `key` of the line:
// blanks skipped, then a sign, digits and a fraction; whatever follows is ignored.
// A missing key gives 0.
double fixedField(const std::string& line, std::string_view key, std::size_t count) {
    std::size_t at = line.find(key);
    if (at == std::string::npos) return 0.0;
    // The cut also bounds the number: with count 3, "12 page=0" is cut to "12 " and gives 12.
    std::string part = line.substr(at + key.size(), count);
    std::size_t i = 0;
    while (i < part.size() && (part[i] == ' ' || part[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < part.size() && (part[i] == '-' || part[i] == '+')) negative = part[i++] == '-';
    double value = 0.0;
    while (i < part.size() && part[i] >= '0' && part[i] <= '9')
        value = value * 10.0 + (part[i++] - '0');
    if (i < part.size() && part[i] == '.') {
        double scale = 0.1;
        for (++i; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i, scale /= 10.0)
            value += (part[i] - '0') * scale;
    }
    return negative ? -value : value;
}

// Halves go up for negative values too: -2.5 gives -2, where std::round would give -3.
double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

// Restores the colour and alpha that a shadow pass changed.
struct ShadowPass {
    plat::Renderer& r;
    bool on;
    int cr, cg, cb;
    ShadowPass(plat::Renderer& renderer, bool shadow)
        : r(renderer), on(shadow), cr(renderer.state().r), cg(renderer.state().g), cb(renderer.state().b) {
        if (!on) return;
        r.setColor(0, 0, 0);
        r.setAlpha(TextShadowAlpha * TextAlpha);
    }
    ~ShadowPass() {
        if (!on) return;
        r.setColor(cr, cg, cb);
        // Only the colour was saved; alpha goes back to the shared TextAlpha, whatever the
        // renderer held before the pass.
        r.setAlpha(TextAlpha);
    }
};

} // namespace

// Accepts any bytes: one that starts no valid sequence is passed on by its own value, and decoding
// resumes at the next byte. So C3 A9 gives 0xE9, and a lone E9 gives 0xE9 as well.
std::vector<std::uint32_t> DecodeCodePoints(std::string_view s) {
    // Smallest code point allowed for 1, 2 and 3 continuation bytes, indexed by extra; entry 0 is
    // not reached, since ok needs extra > 0.
    static const std::uint32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = -1;
        std::uint32_t cp = c;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07u;
        }
        // The last continuation byte must lie inside the text, so a sequence cut off at the end
        // falls back to single bytes.
        bool ok = extra > 0 && i + std::size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (ok && (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(cp);
            i += std::size_t(extra) + 1;
        } else {
            out.push_back(c); // ASCII, or a stray byte standing for its Latin-1 character
            ++i;
        }
    }
    return out;
}

// Lenient reader: missing keys become 0 and nothing is reported, which is why
// ReadCheckedDescriptor looks again. All tables are cleared first, so a second read leaves no
// glyphs of the former font.
void TBitmapFont::ReadDescriptor(const std::vector<std::string>& lines) {
    ID.fill(0);
    width.fill(0);
    height.fill(0);
    xAdvance.fill(0);
    xOffset.fill(0);
    yOffset.fill(0);
    xPos.fill(0);
    yPos.fill(0);
    NumChars = 0;
    NumExtraChars = 0;
    ScaleFactor = 1.0;
    TextureW = TextureH = 0.0;
    // Set to the end before the early returns, so that they leave no glyph lines to check.
    firstGlyph_ = lines.size();

    std::size_t at = 0;
    auto next = [&]() -> const std::string* { return at < lines.size() ? &lines[at++] : nullptr; };

    // This line is used up whether or not it holds a scale. A file may therefore begin with its
    // info line, as the info line after it is optional.
    const std::string* line = next();
    if (!line) return;
    if (line->size() >= 6) {
        const std::string head = UpperAscii(line->substr(0, 6));
        if (head == "SCALEF")
            ScaleFactor = line->find("scaleF=") != std::string::npos ? fixedField(*line, "scaleF=", 4)
                                                                     : fixedField(*line, "ScaleF=", 4);
    }

    line = next();
    if (line && startsWith(*line, "info")) line = next();
    if (!line) return;
    TextureW = fixedField(*line, "scaleW=", 4);
    TextureH = fixedField(*line, "scaleH=", 4);

    line = next();
    if (line && startsWith(*line, "page")) line = next();
    if (line && startsWith(*line, "chars")) line = next();
    // next() has already stepped past the line, hence at - 1: with scale, info, common, page and
    // chars lines first, at is 6 and the first glyph is line index 5.
    firstGlyph_ = line ? at - 1 : lines.size();

    for (; line; line = next()) {
        if (startsWith(*line, "kerning")) break;
        if (line->find_first_not_of(" \t") == std::string::npos) continue; // a blank line is no glyph
        // Counts glyph lines, including those dropped below for a negative id or a full extra
        // table.
        ++NumChars;
        double code = fixedField(*line, "id=", 4);
        if (code < 0) continue;
        int slot;
        // Low codes are their own index. Higher ones take the next extra slot in file order, and
        // FindChar has to search for them by ID.
        if (code < kFirstExtra) {
            slot = int(code);
        } else {
            if (NumExtraChars >= kMaxExtra) continue;
            slot = kFirstExtra + NumExtraChars++;
        }
        ID[std::size_t(slot)] = int(code);
        std::size_t s = std::size_t(slot);
        // Place and size are kept as fractions of the sheet: x=128 on a sheet 512 wide is 0.25.
        // Offsets and advance stay in descriptor pixels, so code that mixes the two must multiply
        // the fractions by TextureW or TextureH.
        xPos[s] = TextureW != 0 ? fixedField(*line, "x=", 4) / TextureW : 0.0;
        yPos[s] = TextureH != 0 ? fixedField(*line, "y=", 4) / TextureH : 0.0;
        width[s] = TextureW != 0 ? fixedField(*line, "width=", 3) / TextureW : 0.0;
        height[s] = TextureH != 0 ? fixedField(*line, "height=", 3) / TextureH : 0.0;
        xOffset[s] = fixedField(*line, "xoffset=", 3);
        yOffset[s] = fixedField(*line, "yoffset=", 3);
        xAdvance[s] = fixedField(*line, "xadvance=", 3);
    }
}

// The tables are filled even when this returns false. In the error, 0 stands for the file as a
// whole; otherwise the number is the line, counted from 1.
bool TBitmapFont::ReadCheckedDescriptor(const std::vector<std::string>& lines, TFileError& error) {
    ReadDescriptor(lines);
    if (lines.empty()) {
        error = {0, "the file is empty"};
        return false;
    }
    if (TextureW <= 0 || TextureH <= 0) {
        error = {0, "no sheet size (scaleW= and scaleH= of the common line)"};
        return false;
    }
    // The glyph lines as ReadDescriptor took them, each of which must be whole: the advance
    // is the last value the font needs, and a cut-off line has none.
    int announced = -1, glyphs = 0;
    // The chars line, if there is one, is directly before the first glyph. Without it announced
    // stays -1 and the count is not compared.
    if (firstGlyph_ > 0 && startsWith(lines[firstGlyph_ - 1], "chars"))
        announced = int(fixedField(lines[firstGlyph_ - 1], "count=", 4));
    // Stops and skips blanks just as ReadDescriptor does; the two loops must change together.
    for (std::size_t k = firstGlyph_; k < lines.size() && !startsWith(lines[k], "kerning"); ++k) {
        if (lines[k].find_first_not_of(" \t") == std::string::npos) continue;
        // The space after "char" keeps a "chars" line from passing as a glyph.
        if (!startsWith(lines[k], "char ") || lines[k].find("xadvance=") == std::string::npos) {
            error = {int(k) + 1, "not a whole glyph line"};
            return false;
        }
        ++glyphs;
    }
    if (glyphs == 0) {
        error = {0, "no glyphs"};
        return false;
    }
    if (announced >= 0 && announced != glyphs) {
        error = {0, std::to_string(glyphs) + " glyph lines where \"chars count=\" announces " +
                        std::to_string(announced)};
        return false;
    }
    return true;
}

// Hands the error text back to the caller. A false return can leave Image and the tables changed,
// so the font is usable only after true.
bool TBitmapFont::Load(const std::string& path, int imageFlags, std::string& error) {
    Image = plat::loadImage(path + ".png", imageFlags, error);
    if (!Image) return false;
    std::vector<std::string> lines;
    if (!plat::readLines(path + ".fnt", lines, error)) return false;
    TFileError problem;
    if (!ReadCheckedDescriptor(lines, problem)) {
        error = FileErrorText("Font", path + ".fnt", problem);
        return false;
    }
    return true;
}

// Unlike Load, goes through the checked helpers and reports a bad descriptor itself, returning
// null for it.
std::shared_ptr<TBitmapFont> TBitmapFont::Create(const std::string& path, int imageFlags) {
    auto font = std::make_shared<TBitmapFont>();
    font->Image = LoadImageChecked(path + ".png", imageFlags);
    std::vector<std::string> lines;
    ReadLinesChecked(path + ".fnt", lines);
    TFileError error;
    if (!font->ReadCheckedDescriptor(lines, error)) {
        ReportFileError("Font", path + ".fnt", error);
        return nullptr;
    }
    return font;
}

// Estimates four bytes a pixel with each side raised to a power of two: 300x200 counts as 512x256,
// or 524288 bytes.
int TBitmapFont::CalcVRAM() const {
    if (!Image) return 0;
    auto pow2 = [](int n) {
        int p = 1;
        while (p < n)
            p <<= 1;
        return p;
    };
    return pow2(Image->width()) * 4 * pow2(Image->height());
}

// Searches only the extra slots in use. 0 means not found, and so does any code below kFirstExtra,
// which SlotOf handles without a search.
int TBitmapFont::FindChar(std::uint32_t code) const {
    for (int slot = kFirstExtra; slot < kFirstExtra + NumExtraChars; ++slot)
        if (std::uint32_t(ID[std::size_t(slot)]) == code) return slot;
    return 0;
}

int TBitmapFont::FindChar(std::string_view oneCharacter) const {
    std::vector<std::uint32_t> cps = DecodeCodePoints(oneCharacter);
    return cps.empty() ? 0 : FindChar(cps.front());
}

// SlotOf returns a low code as its slot even if the font has no such glyph, so the stored ID must
// match too. A space passes by its advance, though its width may be 0.
bool TBitmapFont::HasGlyph(std::uint32_t code) const {
    const int slot = SlotOf(code);
    return code != 0 && slot > 0 && std::uint32_t(ID[std::size_t(slot)]) == code &&
           (xAdvance[std::size_t(slot)] > 0.0 || width[std::size_t(slot)] > 0.0);
}

// A high code without a glyph gives slot 0, so callers can index the tables without a test; such a
// character is measured and drawn with slot 0's values.
int TBitmapFont::SlotOf(std::uint32_t code) const {
    return code < std::uint32_t(kFirstExtra) ? int(code) : FindChar(code);
}

double TBitmapFont::StringWidth(std::string_view text) const {
    double sum = 0.0;
    for (std::uint32_t cp : DecodeCodePoints(text))
        sum += xAdvance[std::size_t(SlotOf(cp))] + CharGap;
    // The gap belongs between characters, not after the last: three advances of 10 with a gap of 2
    // make 36 - 2 = 34. The test keeps an empty text at 0.
    if (sum > 0) sum -= CharGap;
    return sum * ScaleFactor;
}

double TBitmapFont::StringHeight(std::string_view text) const {
    std::vector<std::uint32_t> cps = DecodeCodePoints(text);
    if (cps.empty()) return 0.0;
    double sum = 0.0;
    for (std::uint32_t cp : cps)
        sum += height[std::size_t(SlotOf(cp))] * TextureH;
    // Callers measure "ABCXYZ" and expect six fifths of the mean height, hence n - 1;
    // a single character is its own height.
    double divisor = cps.size() > 1 ? double(cps.size() - 1) : 1.0;
    return sum / divisor * ScaleFactor;
}

// Distance from the line's top to the lowest glyph edge. yOffset is in pixels already, while
// height is a fraction and needs TextureH.
double TBitmapFont::StringBottom(std::string_view text) const {
    double bottom = 0.0;
    for (std::uint32_t cp : DecodeCodePoints(text)) {
        const std::size_t s = std::size_t(SlotOf(cp));
        bottom = std::max(bottom, yOffset[s] + height[s] * TextureH);
    }
    return bottom * ScaleFactor;
}

std::string TBitmapFont::TruncateString(std::string_view text, int maxWidth) const {
    // Cut only at character boundaries, so a UTF-8 sequence is never split.
    std::size_t best = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i + 1;
        while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80)
            ++j;
        // StringWidth includes ScaleFactor, so maxWidth is in unscaled font pixels: at a factor of
        // 0.5, a maxWidth of 100 cuts at 50. If the first character is already too wide, the
        // result is empty.
        if (StringWidth(text.substr(0, j)) > maxWidth * ScaleFactor) break;
        best = j;
        i = j;
    }
    return std::string(text.substr(0, best));
}

// Without ChangeHandle, x advances from glyph to glyph. With it, the glyphs share one drawing
// position and the image handle carries the layout.
void TBitmapFont::Draw(std::string_view text, double x, double y, bool centre, bool right, int roundX,
                       int roundY, int shadow) {
    if (text.empty() || !Image) return;
    plat::Renderer& r = TextRenderer();
    ShadowPass pass(r, shadow != 0);
    // A shadow pass must not move the handle, or the text after it would start
    // where the shadow ended instead of on top of it.
    const double startHandleX = HandleX, startHandleY = HandleY;
    if (shadow) {
        x += TextShadowX;
        y += TextShadowY;
    }
    double sx = r.state().scaleX, sy = r.state().scaleY;
    double w = StringWidth(text);
    // w includes ScaleFactor but not the renderer's scale: in the plain case, w = 100 at scale 2
    // moves x left by 100.
    if (centre) {
        if (ChangeHandle)
            HandleX += w / 2.0;
        else
            x -= w / 2.0 * sx;
    }
    if (right) {
        if (ChangeHandle)
            HandleX += w * sx;
        else
            x -= w * sx;
    }
    // Only now may the factor join the scale; any earlier and the alignment above would count it
    // twice. Offsets and advances are unscaled and need both.
    sx *= ScaleFactor;
    sy *= ScaleFactor;
    // The source rectangle uses the image's real size, the target the descriptor's. A 1024 wide
    // image for a 512 wide descriptor thus gives finer glyphs of unchanged size.
    const double sheetW = Image->width(), sheetH = Image->height();
    for (std::uint32_t cp : DecodeCodePoints(text)) {
        std::size_t s = std::size_t(SlotOf(cp));
        double dw = width[s] * TextureW * ScaleFactor;
        double dh = height[s] * TextureH * ScaleFactor;
        double gx = x, gy = y;
        if (ChangeHandle) {
            // The handle works against the position: subtracting the offset moves the glyph right
            // and down, and lowering HandleX by the advance below puts the next glyph further
            // right.
            Image->setHandle(float(HandleX - xOffset[s] * ScaleFactor),
                             float(HandleY - yOffset[s] * ScaleFactor));
        } else {
            gx = x + xOffset[s] * sx;
            gy = y + yOffset[s] * sy;
        }
        // Only the drawn values are rounded; x keeps its fraction, so errors don't add up.
        // Advances of 10.4 draw at 0, 10 and 21.
        if (roundX) {
            gx = roundHalfUp(gx);
            dw = roundHalfUp(dw);
        }
        if (roundY) {
            gy = roundHalfUp(gy);
            dh = roundHalfUp(dh);
        }
        // A glyph without area, such as a space, is not drawn but still advances.
        if (dw > 0 && dh > 0)
            r.drawImageRect(*Image, float(gx), float(gy), float(dw), float(dh), float(xPos[s] * sheetW),
                            float(yPos[s] * sheetH), float(width[s] * sheetW), float(height[s] * sheetH), 0);
        if (ChangeHandle)
            HandleX -= (xAdvance[s] + CharGap) * ScaleFactor;
        else
            x += (xAdvance[s] + CharGap) * sx;
    }
    // A plain pass leaves HandleX where the text ended, so in handle mode the caller must set it
    // again before an unrelated text.
    if (shadow && ChangeHandle) {
        HandleX = startHandleX;
        HandleY = startHandleY;
    }
}

// 0 starts the text at x, 1 centres it there and 2 ends it there; other values draw nothing. The
// result is 0 in every case.
int TBitmapFont::DrawAligned(std::string_view text, double x, double y, int alignment,
                             const TAlignedTextOptions& how) {
    switch (alignment) {
    case 0:
        Draw(text, x, y, false, false, how.RoundX, how.RoundY, how.Shadow);
        return 0;
    case 1:
        Draw(text, x, y, true, false, how.RoundX, how.RoundY, how.Shadow);
        return 0;
    case 2:
        Draw(text, x, y, false, true, how.RoundX, how.RoundY, how.Shadow);
        return 0;
    default:
        return 0;
    }
}

int TBitmapFont::DrawAlignedWithShadow(std::string_view text, double x, double y, int alignment,
                                       const TAlignedTextOptions& how) {
    TAlignedTextOptions pass = how;
    pass.Shadow = true;
    // Shadow first, so that the text covers it. Both passes start at the same place because Draw
    // puts the handle back after a shadow.
    DrawAligned(text, x, y, alignment, pass);
    pass.Shadow = false;
    return DrawAligned(text, x, y, alignment, pass);
}

void TBitmapFont::DrawStringArray(const std::vector<std::string>& lines, double x, double y, bool centre,
                                  bool right, int roundX, int roundY, int withShadow, int lineGap,
                                  int centreVertically) {
    // Without a given gap, the spacing comes from StringHeight's raised mean: capitals 20 high
    // give 120 / 5 = 24.
    double gap = lineGap != 0 ? lineGap : std::trunc(StringHeight("ABCXYZ"));
    if (centreVertically) y -= roundHalfUp(gap * double(lines.size()) / 2.0);
    for (const auto& line : lines) {
        if (withShadow) Draw(line, x, y, centre, right, roundX, roundY, 1);
        Draw(line, x, y, centre, right, roundX, roundY, 0);
        y += gap;
    }
}

// The glyph tables stay, so text can still be measured, while Draw returns at once without an
// Image.
void TBitmapFont::Kill() {
    Image.reset();
}

// Textures are made on first draw by the drawing layer; nothing to do ahead of it.
void TBitmapFont::Precache() {}

// The image's own handle must be cleared too: Draw leaves the last glyph's values in it and does
// not set it in plain mode, where they would shift the text.
void TBitmapFont::ResetHandle() {
    ChangeHandle = false;
    HandleX = HandleY = 0.0;
    if (Image) Image->setHandle(0.0f, 0.0f);
}
