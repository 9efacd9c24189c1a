// PNG and JPEG decoding to RGBA8 and PNG writing. Both libraries report errors by
// longjmp; every setjmp lives in a small function whose locals are all trivial, and
// the callbacks libpng and libjpeg call have no locals with destructors either, so a
// jump never skips a C++ destructor.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

// clang-format off
#include <png.h>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "platform/DecodeAhead.h"
#include "platform/Files.h"
#include "platform/Image.h"

namespace plat {

namespace {

// Pictures beyond this are refused before anything is allocated: a corrupt header
// must not make us reserve gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
// 2^26 pixels take 256 MiB as RGBA. A picture of 16384x4096 just fits; 16384x8192 is refused
// although both sides are within kMaxSide.
constexpr std::size_t kMaxPixels = std::size_t(1) << 26;

// The sides are tested before the product, which therefore stays at 2^28 or below and cannot
// overflow.
bool sizeAcceptable(std::size_t w, std::size_t h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// ---- PNG reading -------------------------------------------------------------

struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
    char message[200];
    char warning[200]; // libpng often says what was wrong only in a warning before the error
};

// libpng requires that an error handler does not return. The text is copied into the fixed array
// first, then control goes back to the setjmp of whichever step is running.
void pngError(png_structp png, png_const_charp msg) {
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    if (src) std::snprintf(src->message, sizeof src->message, "%s", msg ? msg : "PNG error");
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Each warning replaces the one before, so decodePng reports the latest.
void pngReadWarning(png_structp png, png_const_charp msg) {
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    if (src && msg) std::snprintf(src->warning, sizeof src->warning, "%s", msg);
}

void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // Compared with what is left rather than by adding n to pos, which could wrap. pos never
    // passes size, so the subtraction cannot wrap either.
    if (n > src->size - src->pos) png_error(png, "file is truncated");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// Reads the header and sets the transforms that turn every PNG kind into RGBA8.
bool pngHeader(png_structp png, png_infop info, png_uint_32* w, png_uint_32* h) {
    // Each step sets its own jump point: one set in a function that has returned must not be
    // jumped to.
    if (setjmp(png_jmpbuf(png))) return false;
    // Set before the header is read, so that libpng itself rejects an oversized side.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, w, h, &depth, &colour, nullptr, nullptr, nullptr);
    // palette -> RGB, grey below 8 bits -> 8 bits, tRNS -> alpha
    png_set_expand(png);
    // `depth` and `colour` describe the file, not the result of the transforms, so the tests here
    // go by what was stored.
    if (depth == 16) png_set_scale_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Opaque alpha is added only where neither the colour type nor a tRNS chunk supplies one;
    // otherwise the file's own transparency is kept.
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Makes the transforms take effect in `info`; decodePng then relies on png_get_rowbytes giving
    // the converted width, four bytes a pixel.
    png_read_update_info(png, info);
    return true;
}

bool pngBody(png_structp png, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // Reads on to the end of the file after the last row, so a PNG cut off behind its pixels fails
    // too.
    png_read_end(png, nullptr);
    return true;
}

// ---- PNG writing -------------------------------------------------------------

struct PngSink {
    std::vector<std::uint8_t>* out;
    char message[200];
};

void pngWriteError(png_structp png, png_const_charp msg) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    if (sink) std::snprintf(sink->message, sizeof sink->message, "%s", msg ? msg : "PNG error");
    png_longjmp(png, 1);
}

// An exception must not travel through libpng's C code, so a failed insert is turned into a libpng
// error. png_error is called after the handler has ended, since its longjmp must not leave a catch
// block.
void pngWrite(png_structp png, png_bytep data, png_size_t n) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    bool ok = true;
    try {
        sink->out->insert(sink->out->end(), data, data + n);
    } catch (...) {
        ok = false;
    }
    if (!ok) png_error(png, "out of memory");
}

// Nothing to flush, as the output goes to memory; a function is still supplied along with
// pngWrite.
void pngFlush(png_structp) {}

// `rows` must hold 8-bit samples, three or four a pixel as `colour` says. The settings have to be
// made before png_write_info, which starts the output.
bool pngEncode(png_structp png, png_infop info, png_uint_32 w, png_uint_32 h, int colour, png_bytep* rows,
               PngPacking packing) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, w, h, 8, colour, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Level 0 stores the data without compressing it, so filtering the rows would cost time and
    // save nothing. Small spends the most effort, level 9.
    if (packing == PngPacking::Quick) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 0);
    } else {
        png_set_compression_level(png, 9);
    }
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// ---- JPEG reading ------------------------------------------------------------

struct JpegError {
    // Has to stay the first member: libjpeg knows only the address of `mgr`, and the callbacks
    // cast it back to the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 32];
};

// Replaces libjpeg's default handler, which would end the program. The message is formatted before
// the jump, while cinfo still describes the error.
void jpegFail(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    cinfo->err->format_message(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// libjpeg only warns about a file that ends early and pads it with grey; for us a
// truncated picture is an error like any other.
void jpegMessage(j_common_ptr cinfo, int level) {
    // Negative levels are warnings; the rest is trace output and is ignored.
    if (level >= 0) return;
    cinfo->err->num_warnings++;
    // Only the early end of the data becomes an error. Other warnings are counted and decoding
    // goes on.
    if (cinfo->err->msg_code == JWRN_JPEG_EOF) {
        auto* err = reinterpret_cast<JpegError*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "file is truncated");
        std::longjmp(err->jump, 1);
    }
}

bool jpegHeader(jpeg_decompress_struct* cinfo, JpegError* err, const std::uint8_t* data, std::size_t size) {
    if (setjmp(err->jump)) return false;
    // libjpeg reads straight from `data` without copying it, so the bytes must stay in place until
    // jpegBody is done.
    jpeg_mem_src(cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    // Refused before the decompressor starts: for a file of several scans it reserves the
    // coefficients of the whole picture, gigabytes for a corrupt header.
    if (!sizeAcceptable(cinfo->image_width, cinfo->image_height)) {
        std::snprintf(err->message, sizeof err->message, "unsupported picture size %ux%u",
                      unsigned(cinfo->image_width), unsigned(cinfo->image_height));
        return false;
    }
    // libjpeg turns YCCK into CMYK but has no conversion from there to RGB, so jpegBody does that
    // last step. Other pictures are asked for as RGB, greyscale included.
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK)
        cinfo->out_color_space = JCS_CMYK;
    else
        cinfo->out_color_space = JCS_RGB;
    jpeg_start_decompress(cinfo);
    return true;
}

// Decodes all scanlines into `rgba`, which holds output_width * output_height * 4 bytes;
// `row` is scratch space for one scanline of output_components samples.
bool jpegBody(jpeg_decompress_struct* cinfo, JpegError* err, std::uint8_t* rgba, std::uint8_t* row) {
    // Set anew because the jump point left by jpegHeader ended with that call.
    if (setjmp(err->jump)) return false;
    const JDIMENSION w = cinfo->output_width;
    const bool cmyk = cinfo->out_color_space == JCS_CMYK;
    while (cinfo->output_scanline < cinfo->output_height) {
        // Worked out before the read, since jpeg_read_scanlines moves output_scanline on.
        std::uint8_t* dst = rgba + std::size_t(cinfo->output_scanline) * w * 4;
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(cinfo, rows, 1) != 1) {
            std::snprintf(err->message, sizeof err->message, "file is truncated");
            return false;
        }
        for (JDIMENSION x = 0; x < w; ++x) {
            if (cmyk) {
                // Adobe writes CMYK inverted; this is the form every CMYK JPEG in the wild uses.
                const unsigned k = row[x * 4 + 3];
                // With inverted values 255 means no ink, so a colour is its channel scaled by K:
                // 200 with K 128 gives 200 * 128 / 255 = 100.
                dst[x * 4 + 0] = std::uint8_t(row[x * 4 + 0] * k / 255);
                dst[x * 4 + 1] = std::uint8_t(row[x * 4 + 1] * k / 255);
                dst[x * 4 + 2] = std::uint8_t(row[x * 4 + 2] * k / 255);
            } else {
                dst[x * 4 + 0] = row[x * 3 + 0];
                dst[x * 4 + 1] = row[x * 3 + 1];
                dst[x * 4 + 2] = row[x * 3 + 2];
            }
            dst[x * 4 + 3] = 255;
        }
    }
    // Reached only after all scanlines are read, which libjpeg requires; after a failure
    // decodeJpeg just destroys the object.
    jpeg_finish_decompress(cinfo);
    return true;
}

bool isPng(const std::vector<std::uint8_t>& b) {
    // The length comes first, as png_sig_cmp reads all eight bytes.
    return b.size() >= 8 && png_sig_cmp(b.data(), 0, 8) == 0;
}
bool isJpeg(const std::vector<std::uint8_t>& b) {
    // The start-of-image marker FF D8, followed by the FF that opens the next marker.
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

} // namespace

// `out` is replaced only on success; on failure it keeps what it held and `error` says why,
// without naming a file.
bool decodePng(const std::vector<std::uint8_t>& bytes, Pixels& out, std::string& error) {
    if (!isPng(bytes)) {
        error = bytes.empty() ? "file is empty" : "not a PNG file";
        return false;
    }
    PngSource src{bytes.data(), bytes.size(), 0, {0}, {0}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, pngError, pngReadWarning);
    if (!png) {
        error = "cannot start the PNG decoder";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "cannot start the PNG decoder";
        return false;
    }
    png_set_read_fn(png, &src, pngRead);

    bool ok = false;
    png_uint_32 w = 0, h = 0;
    if (pngHeader(png, info, &w, &h)) {
        // The row size is checked as well, because the row pointers below are spaced w * 4 bytes
        // apart and libpng writes a full row at each.
        if (!sizeAcceptable(w, h) || png_get_rowbytes(png, info) != std::size_t(w) * 4) {
            std::snprintf(src.message, sizeof src.message, "unsupported picture size %ux%u", unsigned(w),
                          unsigned(h));
        } else {
            // Both objects live here and not in pngBody: a longjmp out of libpng lands in pngBody,
            // and their destructors still run normally.
            Pixels px;
            std::vector<png_bytep> rows;
            try {
                px.w = int(w);
                px.h = int(h);
                px.rgba.resize(std::size_t(w) * h * 4);
                rows.resize(h);
                for (png_uint_32 y = 0; y < h; ++y)
                    rows[y] = px.rgba.data() + std::size_t(y) * w * 4;
            } catch (const std::bad_alloc&) {
                std::snprintf(src.message, sizeof src.message, "out of memory");
                // An empty list is the sign below that decoding must not start, even if the
                // failure came after px was allocated.
                rows.clear();
            }
            if (!rows.empty() && pngBody(png, rows.data())) {
                out = std::move(px);
                ok = true;
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        error = src.message[0] ? src.message : "corrupt PNG data";
        // The warning goes in brackets behind the error, as it often names the real cause.
        if (src.warning[0]) error += std::string(" (") + src.warning + ")";
    }
    return ok;
}

bool decodeJpeg(const std::vector<std::uint8_t>& bytes, Pixels& out, std::string& error) {
    if (!isJpeg(bytes)) {
        error = bytes.empty() ? "file is empty" : "not a JPEG file";
        return false;
    }
    jpeg_decompress_struct cinfo;
    JpegError err;
    std::memset(&cinfo, 0, sizeof cinfo);
    // Left empty unless something reports an error; the general text at the end is used then.
    err.message[0] = 0;
    cinfo.err = jpeg_std_error(&err.mgr);
    // Set after jpeg_std_error, which fills the whole table with defaults.
    err.mgr.error_exit = jpegFail;
    err.mgr.emit_message = jpegMessage;
    jpeg_create_decompress(&cinfo);

    bool ok = false;
    if (jpegHeader(&cinfo, &err, bytes.data(), bytes.size())) {
        // The output fields are valid from here on because jpegHeader has already started the
        // decompressor.
        const std::size_t w = cinfo.output_width, h = cinfo.output_height;
        const int comps = cinfo.output_components;
        // Three components are RGB and four are CMYK, the two layouts jpegBody can read.
        if (!sizeAcceptable(w, h) || (comps != 3 && comps != 4)) {
            std::snprintf(err.message, sizeof err.message, "unsupported picture (%zux%zu, %d channels)", w, h,
                          comps);
        } else {
            Pixels px;
            std::vector<std::uint8_t> row;
            try {
                px.w = int(w);
                px.h = int(h);
                px.rgba.resize(w * h * 4);
                // Allocated last, so a row that is not empty proves that the pixel buffer was
                // allocated too.
                row.resize(w * std::size_t(comps));
            } catch (const std::bad_alloc&) {
                std::snprintf(err.message, sizeof err.message, "out of memory");
            }
            if (!row.empty() && jpegBody(&cinfo, &err, px.rgba.data(), row.data())) {
                out = std::move(px);
                ok = true;
            }
        }
    }
    jpeg_destroy_decompress(&cinfo);
    if (!ok) error = err.message[0] ? err.message : "corrupt JPEG data";
    return ok;
}

bool decodeImageFile(const std::string& path, Pixels& out, std::string& error) {
    // A picture already decoded ahead is taken over as it is; otherwise the file is read and
    // decoded on the calling thread.
    if (decodeAhead().takePicture(path, out)) return true;
    return decodeImageFileDirect(path, out, error);
}

// The kind is chosen by the first bytes, not by the file's extension. The decoders do not know the
// path, so it is put in front of their message here.
bool decodeImageFileDirect(const std::string& path, Pixels& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(path, bytes, error)) return false; // names the file already
    std::string why;
    bool ok;
    if (isPng(bytes))
        ok = decodePng(bytes, out, why);
    else if (isJpeg(bytes))
        ok = decodeJpeg(bytes, out, why);
    else {
        ok = false;
        why = bytes.empty() ? "file is empty" : "not a PNG or JPEG picture";
    }
    if (!ok) error = path + ": " + why;
    return ok;
}

bool encodePng(const Pixels& px, std::vector<std::uint8_t>& encoded, std::string& error, PngPacking packing) {
    // Emptied before the checks, so a refused picture does not leave an earlier result behind.
    encoded.clear();
    if (px.w <= 0 || px.h <= 0 || px.rgba.size() != std::size_t(px.w) * px.h * 4) {
        error = "no pixels to save";
        return false;
    }
    // A picture without any transparency (a screenshot) is written as RGB.
    bool opaque = true;
    // Looks at alpha bytes only and stops at the first one below 255.
    for (std::size_t i = 3; i < px.rgba.size(); i += 4)
        if (px.rgba[i] != 255) {
            opaque = false;
            break;
        }
    // Stays empty when there is transparency. The row pointers lead into this buffer or into px,
    // so both must stay unchanged until pngEncode returns.
    std::vector<std::uint8_t> rgb;
    std::vector<png_bytep> rows(std::size_t(px.h));
    if (opaque) {
        rgb.resize(std::size_t(px.w) * px.h * 3);
        // Four bytes are read for three written: pixel 2 goes from offset 8 to offset 6.
        for (std::size_t i = 0, j = 0; i < px.rgba.size(); i += 4, j += 3) {
            rgb[j] = px.rgba[i];
            rgb[j + 1] = px.rgba[i + 1];
            rgb[j + 2] = px.rgba[i + 2];
        }
        for (int y = 0; y < px.h; ++y)
            rows[y] = rgb.data() + std::size_t(y) * px.w * 3;
    } else {
        for (int y = 0; y < px.h; ++y)
            rows[y] = const_cast<png_bytep>(px.rgba.data()) + std::size_t(y) * px.w * 4;
    }

    // Unpacked, the file is the rows and a little more: room for all of it at once.
    if (packing == PngPacking::Quick) encoded.reserve(px.rgba.size() + std::size_t(px.h) * 8 + 4096);
    PngSink sink{&encoded, {0}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, pngWriteError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Covers both failures: libpng accepts a null png here, and a png created without its info
        // still has to be freed.
        png_destroy_write_struct(&png, nullptr);
        error = "cannot start the PNG encoder";
        return false;
    }
    png_set_write_fn(png, &sink, pngWrite, pngFlush);
    const bool ok = pngEncode(png, info, png_uint_32(px.w), png_uint_32(px.h),
                              opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, rows.data(), packing);
    png_destroy_write_struct(&png, &info);
    if (!ok) error = sink.message[0] ? sink.message : "PNG encoding failed";
    return ok;
}

bool savePng(const std::string& path, const Pixels& px, std::string& error) {
    std::vector<std::uint8_t> encoded;
    // Encoded completely in memory first, so a picture that cannot be encoded leaves an existing
    // file at `path` untouched.
    if (!encodePng(px, encoded, error, PngPacking::Small)) {
        error = path + ": " + error;
        return false;
    }
    return writeFileAtomic(path, encoded.data(), encoded.size(), error);
}

} // namespace plat
