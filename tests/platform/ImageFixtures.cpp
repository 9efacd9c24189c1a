/*
 * Writes small PNG and JPEG files into memory through libpng and libjpeg, for tests that need
 * exact control of the format. For a PNG, the header, palette and transparency are set first,
 * packRow lays out each row, and libpng hands the finished bytes to onWrite, which appends them to
 * the result. For a JPEG, libjpeg takes the samples row by row and fills a buffer of its own,
 * which is copied out and freed. An error in either library prints its message and ends the test
 * program, because both expect their error handlers not to return.
 */
#include "ImageFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// clang-format off
#include <png.h>
#include <jpeglib.h>
// clang-format on

namespace mediatest {

namespace {

int channelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1; // palette
    }
}

// Packs one row of samples as PNG stores them: sub-byte depths most significant
// bits first, 16-bit samples big-endian.
std::vector<std::uint8_t> packRow(const PngLayout& s, int y) {
    const int n = s.w * channelsOf(s.colourType);
    // Rounds up to whole bytes: nine 1-bit samples need (9 + 7) / 8 = 2.
    if (s.samples.empty()) return std::vector<std::uint8_t>(std::size_t((n * s.depth + 7) / 8), 0);
    const std::uint16_t* src = s.samples.data() + std::size_t(y) * n;
    std::vector<std::uint8_t> row;
    if (s.depth == 16) {
        for (int i = 0; i < n; ++i) {
            row.push_back(std::uint8_t(src[i] >> 8));
            row.push_back(std::uint8_t(src[i]));
        }
    } else if (s.depth == 8) {
        for (int i = 0; i < n; ++i)
            row.push_back(std::uint8_t(src[i]));
    } else {
        row.assign(std::size_t((n * s.depth + 7) / 8), 0);
        for (int i = 0; i < n; ++i) {
            const int bit = i * s.depth;
            // Counts down from the top of the byte: at depth 2, sample 1 starts at bit 2 and is
            // shifted by 8 - 2 - 2 = 4, so a 3 becomes 0x30. A sample wider than the depth would
            // spill into its neighbour.
            row[std::size_t(bit / 8)] |= std::uint8_t(src[i] << (8 - s.depth - bit % 8));
        }
    }
    return row;
}

void onWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Given explicitly because libpng's default flush expects a FILE, and the pointer here is a
// vector.
void onFlush(png_structp) {}

void onPngError(png_structp, png_const_charp msg) {
    std::fprintf(stderr, "test PNG writer: %s\n", msg);
    std::abort();
}

void onJpegError(j_common_ptr cinfo) {
    char msg[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, msg);
    std::fprintf(stderr, "test JPEG writer: %s\n", msg);
    std::abort();
}

} // namespace

std::vector<std::uint8_t> makePng(const PngLayout& s) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, onWrite, onFlush);
    png_set_IHDR(png, info, png_uint_32(s.w), png_uint_32(s.h), s.depth, s.colourType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (std::size_t i = 0; i + 2 < s.paletteRgb.size(); i += 3)
        palette.push_back(png_color{s.paletteRgb[i], s.paletteRgb[i + 1], s.paletteRgb[i + 2]});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    // The list may be shorter than the palette; entries beyond it stay opaque. When it is present,
    // the single colour key is ignored.
    if (!s.paletteAlpha.empty()) {
        png_set_tRNS(png, info, const_cast<png_bytep>(s.paletteAlpha.data()), int(s.paletteAlpha.size()),
                     nullptr);
    } else if (s.hasTrnsColour) {
        png_color_16 key{};
        // Grey and RGB keys are both filled in, and libpng writes the one that fits the colour
        // type.
        key.gray = s.trnsGrey;
        key.red = s.trnsR;
        key.green = s.trnsG;
        key.blue = s.trnsB;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    // Writes the chunks set so far, so palette and transparency must be in place by now.
    png_write_info(png, info);
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<png_bytep> ptrs;
    rows.reserve(std::size_t(s.h));
    ptrs.reserve(std::size_t(s.h));
    for (int y = 0; y < s.h; ++y)
        rows.push_back(packRow(s, y));
    for (auto& r : rows)
        ptrs.push_back(r.data());
    // Interlacing goes over the picture several times, so all rows must stay in memory until this
    // returns.
    png_write_image(png, ptrs.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<std::uint8_t> makeJpeg(int w, int h, int channels, const std::vector<std::uint8_t>& samples,
                                   int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // Set before the compressor is created, since creating it can already report an error.
    cinfo.err = jpeg_std_error(&err);
    err.error_exit = onJpegError;
    jpeg_create_compress(&cinfo);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buf, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = channels;
    cinfo.in_color_space = channels == 1 ? JCS_GRAYSCALE : (channels == 4 ? JCS_CMYK : JCS_RGB);
    // The defaults depend on the input colour space and would overwrite the quality, hence this
    // order.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + std::size_t(cinfo.next_scanline) * w * channels);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer and its size are final only after jpeg_finish_compress, and destroying the
    // compressor does not free the buffer.
    std::vector<std::uint8_t> out(buf, buf + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buf);
    return out;
}

} // namespace mediatest
