#pragma once
// Reads a BMFont text descriptor the way the game does: each value is taken from a
// fixed number of characters right after its key (4 for positions, 3 for sizes and
// offsets), so a descriptor that this reads correctly is read correctly by the game.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace fnt {

struct Glyph {
    int id = 0, x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};

struct Descriptor {
    double scale = 1.0;
    int scaleW = 0, scaleH = 0;
    std::vector<Glyph> glyphs;
    bool ok = false;
};

// The number in `count` characters after the first `key` of the line; 0 when absent.
inline double column(const std::string& line, const std::string& key, std::size_t count) {
    std::size_t at = line.find(key);
    if (at == std::string::npos) return 0;
    std::string field = line.substr(at + key.size(), count);
    return std::strtod(field.c_str(), nullptr); // skips leading blanks, stops at the first non-digit
}

inline Descriptor read(const std::string& path) {
    Descriptor d;
    std::ifstream in(path, std::ios::binary);
    if (!in) return d;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        std::string clean;
        for (char c : line)
            if (c != '\r') clean += c;
        lines.push_back(clean);
    }
    std::size_t i = 0;
    auto next = [&]() -> std::string { return i < lines.size() ? lines[i++] : std::string(); };
    std::string first = next();
    std::string head = first.substr(0, 6);
    for (char& c : head)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (head == "SCALEF") {
        d.scale = first.find("scaleF=") != std::string::npos ? column(first, "scaleF=", 4)
                                                             : column(first, "ScaleF=", 4);
    }
    std::string common = next();
    if (common.rfind("info", 0) == 0) common = next();
    d.scaleW = int(column(common, "scaleW=", 4));
    d.scaleH = int(column(common, "scaleH=", 4));
    std::string l = next();
    if (l.rfind("page", 0) == 0) l = next();
    if (l.rfind("chars", 0) == 0) l = next();
    bool more = i <= lines.size() && !l.empty();
    while (more) {
        if (l.rfind("kerning", 0) == 0) break;
        Glyph g;
        g.id = int(column(l, "id=", 4));
        g.x = int(column(l, "x=", 4));
        g.y = int(column(l, "y=", 4));
        g.width = int(column(l, "width=", 3));
        g.height = int(column(l, "height=", 3));
        g.xoffset = int(column(l, "xoffset=", 3));
        g.yoffset = int(column(l, "yoffset=", 3));
        g.xadvance = int(column(l, "xadvance=", 3));
        d.glyphs.push_back(g);
        if (i >= lines.size()) break;
        l = next();
    }
    d.ok = d.scaleW > 0 && d.scaleH > 0;
    return d;
}

} // namespace fnt
