// Picture files: the bitmap reader (1, 4, 8, 16, 24 and 32 bits, stored
// bottom-up or top-down, run-length 8 and 4-bit, 16 and 32-bit bit fields),
// JPEG decoding through libjpeg (greyscale, RGB, CMYK, YCCK) and PNG frame
// dumps through libpng. Every picture becomes an RGB565 surface, channels
// truncated. No picture is larger than kMaxSide on either side: the size is
// checked before any pixel is allocated, so a few bytes cannot claim gigabytes.
#include "errors.h"
#include "files.h"
#include "image_list.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace plat {

namespace {

// Pictures are found like every other data file: case-blind, either separator.
std::vector<uint8_t> readAll(const std::string& given) {
    const std::string bytes = ReadFile(given);
    return {bytes.begin(), bytes.end()};
}

constexpr int64_t kMaxSide = 4096;

[[noreturn]] void badPicture(const std::string& path, const std::string& why) {
    throw GameError(ErrorKind::Picture, "Bitmap image is not valid: \"" + path + "\" (" + why + ")");
}

uint32_t le16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Expands a masked channel to 8 bits.
uint8_t channel(uint32_t v, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0, bits = 0;
    while (!((mask >> shift) & 1)) ++shift;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1)) ++bits;
    uint32_t c = (v & mask) >> shift;
    if (bits >= 8) return static_cast<uint8_t>(c >> (bits - 8));
    // Replicate the high bits into the low ones.
    uint32_t out = 0;
    for (int filled = 0; filled < 8; filled += bits) out = (out << bits) | c;
    return static_cast<uint8_t>(out >> (((8 + bits - 1) / bits) * bits - 8));
}

// Run-length pixel data, bottom row first: a count and a colour byte give a
// run (in 4 bits the colour's two nibbles take turns); a 0 byte escapes to
// end of line (0), end of picture (1), a delta of right and up (2, dx, dy) or
// an absolute run of n >= 3 pixels padded to a 16-bit boundary. Pixels the
// stream skips stay black, the colour key. Common writers code every row over
// its stored width, padding to a 4-byte boundary included (a row 31 wide
// ends "run 31, run 1"), so runs and moves may reach the end of the stored
// row and the pixels past the picture's edge are dropped. A stream that runs
// or moves past the stored row or the top, or ends before it is done, is
// refused as a whole.
Surface decodeRle(const uint8_t* p, size_t size, int w, int h, bool nibbles,
                  const std::vector<uint16_t>& palette, const std::string& path) {
    Surface s(w, h);
    s.fill(0);
    int64_t x = 0, y = 0; // y counts stored rows, 0 = the bottom one; y == h is past the top
    const int64_t perWord = nibbles ? 8 : 4;
    const int64_t stored = (w + perWord - 1) / perWord * perWord; // pixels of a stored row, padding included
    size_t i = 0;
    const auto need = [&](size_t n) {
        if (size - i < n) badPicture(path, "run-length data ends early");
    };
    const auto room = [&](int64_t n) {
        if (y >= h) badPicture(path, "run-length data runs past the top row");
        if (n > stored - x) badPicture(path, "run-length data runs past the end of a row");
    };
    const auto put = [&](int64_t at, uint8_t index) {
        if (at < w) s.row(static_cast<int>(h - 1 - y))[at] = palette[index];
    };
    for (;;) {
        if (size - i < 2) {
            // A writer may leave out the end of picture after the last row.
            if (i == size && y == h) return s;
            badPicture(path, "run-length data ends early");
        }
        const uint8_t n = p[i], c = p[i + 1];
        i += 2;
        if (n > 0) {
            room(n);
            for (int k = 0; k < n; ++k) put(x + k, nibbles ? (k % 2 ? c & 15 : c >> 4) : c);
            x += n;
        } else if (c == 0) {
            if (y >= h) badPicture(path, "run-length data runs past the top row");
            x = 0, ++y;
        } else if (c == 1) {
            return s;
        } else if (c == 2) {
            need(2);
            const int dx = p[i], dy = p[i + 1];
            i += 2;
            if (dx > stored - x || dy > h - y) badPicture(path, "run-length delta leaves the picture");
            x += dx, y += dy;
        } else {
            const size_t bytes = nibbles ? (c + 1u) / 2 : c;
            need(bytes);
            room(c);
            for (int k = 0; k < c; ++k)
                put(x + k, nibbles ? (k % 2 ? p[i + k / 2] & 15 : p[i + k / 2] >> 4) : p[i + k]);
            x += c;
            i += bytes + (bytes & 1);
            if (i > size) i = size; // the last pad byte may be missing
        }
    }
}

Surface decodeBmp(const std::vector<uint8_t>& b, const std::string& path) {
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') badPicture(path, "no bitmap header");
    const uint32_t dataOffset = le32(&b[10]);
    const uint32_t hdr = le32(&b[14]);
    int64_t w, h;
    uint32_t bpp, compression = 0, colorsUsed = 0;
    size_t paletteAt, paletteEntry;
    if (hdr == 12) { // OS/2 core header
        w = le16(&b[18]);
        h = static_cast<int16_t>(le16(&b[20]));
        bpp = le16(&b[24]);
        paletteAt = 14 + hdr;
        paletteEntry = 3;
    } else {
        if (hdr < 40 || b.size() < 14 + 40) badPicture(path, "unknown header");
        w = static_cast<int32_t>(le32(&b[18]));
        h = static_cast<int32_t>(le32(&b[22]));
        bpp = le16(&b[28]);
        compression = le32(&b[30]);
        colorsUsed = le32(&b[46]);
        paletteAt = 14 + hdr;
        paletteEntry = 4;
    }
    const bool topDown = h < 0;
    if (topDown) h = -h;
    if (w <= 0 || h <= 0) badPicture(path, "bad size");
    if (w > kMaxSide || h > kMaxSide)
        badPicture(path, std::to_string(w) + " x " + std::to_string(h) + " is larger than 4096 x 4096");
    const bool rle = compression == 1 || compression == 2;
    uint32_t rmask = 0, gmask = 0, bmask = 0;
    if (compression == 3 || compression == 6) { // bit fields
        if (bpp != 16 && bpp != 32) badPicture(path, "bit fields need 16 or 32 bits");
        // After a 40-byte header the masks follow it; later headers hold them.
        const size_t at = 14 + 40;
        if (b.size() < at + 12) badPicture(path, "truncated masks");
        rmask = le32(&b[at]), gmask = le32(&b[at + 4]), bmask = le32(&b[at + 8]);
        if (hdr == 40) paletteAt += compression == 6 ? 16 : 12;
    } else if (rle) {
        if (bpp != (compression == 1 ? 8u : 4u)) badPicture(path, "run-length data of the wrong bit depth");
        // Run-length rows are always stored bottom-up.
        if (topDown) badPicture(path, "top-down run-length bitmap");
    } else if (compression != 0) {
        badPicture(path, "this compression is not read");
    } else if (bpp == 16) {
        rmask = 0x7C00, gmask = 0x03E0, bmask = 0x001F;
    } else if (bpp == 32) {
        rmask = 0xFF0000, gmask = 0xFF00, bmask = 0xFF;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        badPicture(path, "unsupported bit depth");

    std::vector<uint16_t> palette;
    if (bpp <= 8) {
        size_t n = colorsUsed ? colorsUsed : (1u << bpp);
        n = std::min<size_t>(n, 256);
        // Writers that leave the colour count 0 may still store a short palette.
        if (dataOffset > paletteAt) n = std::min<size_t>(n, (dataOffset - paletteAt) / paletteEntry);
        if (paletteAt + n * paletteEntry > b.size()) badPicture(path, "truncated palette");
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* e = &b[paletteAt + i * paletteEntry];
            palette.push_back(Rgb565(e[2], e[1], e[0]));
        }
        palette.resize(256, 0);
    }
    if (rle) {
        if (dataOffset > b.size()) badPicture(path, "truncated pixel data");
        size_t size = b.size() - dataOffset;
        const uint32_t stored = hdr >= 40 ? le32(&b[34]) : 0;
        if (stored != 0) {
            if (stored > size) badPicture(path, "truncated pixel data");
            size = stored;
        }
        return decodeRle(b.data() + dataOffset, size, static_cast<int>(w), static_cast<int>(h), bpp == 4,
                         palette, path);
    }
    const size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    if (dataOffset > b.size() || b.size() - dataOffset < stride * static_cast<size_t>(h))
        badPicture(path, "truncated pixel data");

    Surface s(static_cast<int>(w), static_cast<int>(h));
    for (int64_t y = 0; y < h; ++y) {
        const uint8_t* src = &b[dataOffset + stride * static_cast<size_t>(topDown ? y : h - 1 - y)];
        uint16_t* d = s.row(static_cast<int>(y));
        for (int64_t x = 0; x < w; ++x) {
            switch (bpp) {
            case 1:
                d[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                d[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
                break;
            case 8:
                d[x] = palette[src[x]];
                break;
            case 24:
                d[x] = Rgb565(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            case 16:
            case 32: {
                const uint32_t v = bpp == 16 ? le16(&src[2 * x]) : le32(&src[4 * x]);
                d[x] = Rgb565(channel(v, rmask), channel(v, gmask), channel(v, bmask));
                break;
            }
            }
        }
    }
    return s;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// Kept free of objects with destructors: longjmp leaves it on failure.
bool decodeJpeg(const std::vector<uint8_t>& bytes, Surface& out, std::vector<uint8_t>& line, char* why) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.emit_message = jpegQuiet;
    if (setjmp(err.jump)) {
        std::strncpy(why, err.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Checked before libjpeg sizes its buffers: a progressive picture keeps
    // every coefficient of the whole image.
    if (cinfo.image_width > kMaxSide || cinfo.image_height > kMaxSide) {
        std::snprintf(why, JMSG_LENGTH_MAX, "%u x %u is larger than 4096 x 4096", cinfo.image_width,
                      cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // libjpeg turns YCCK into CMYK but not CMYK into RGB; that is done here.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // Files with an Adobe marker store inverted ink (255 = none).
    const bool inverted = cmyk && cinfo.saw_Adobe_marker;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    out.resize(w, h);
    line.resize(static_cast<size_t>(w) * (cmyk ? 4 : 3));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {line.data()};
        const int y = static_cast<int>(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, rows, 1);
        uint16_t* d = out.row(y);
        if (!cmyk) {
            for (int x = 0; x < w; ++x) d[x] = Rgb565(line[3 * x], line[3 * x + 1], line[3 * x + 2]);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const uint8_t* q = &line[4 * static_cast<size_t>(x)];
            // Each channel is what its ink and the black ink leave of white.
            const auto left = [&](int ch) {
                const unsigned v = inverted ? q[ch] : 255u - q[ch], k = inverted ? q[3] : 255u - q[3];
                return static_cast<uint8_t>((v * k + 127) / 255);
            };
            d[x] = Rgb565(left(0), left(1), left(2));
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool endsWithNoCase(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

} // namespace

Surface LoadBmp(const std::string& path) {
    return decodeBmp(readAll(path), path);
}

Surface LoadJpeg(const std::string& path) {
    const std::vector<uint8_t> bytes = readAll(path);
    Surface s;
    std::vector<uint8_t> line;
    char why[JMSG_LENGTH_MAX] = {0};
    if (!decodeJpeg(bytes, s, line, why))
        throw GameError(ErrorKind::Picture, "JPEG error: " + std::string(why) + " (\"" + path + "\")");
    return s;
}

Surface LoadPicture(const std::string& path) {
    if (endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg")) return LoadJpeg(path);
    if (endsWithNoCase(path, ".bmp")) return LoadBmp(path);
    readAll(path); // a missing file reports as missing, whatever its name
    throw GameError(ErrorKind::Picture, "Unknown picture file extension: \"" + path + "\"");
}

namespace {
struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

void pngFail(png_structp png, png_const_charp msg) {
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    *why = msg;
    png_longjmp(png, 1);
}
void pngWarn(png_structp, png_const_charp) {}

bool writePng(FILE* fp, const Surface& s, std::vector<uint8_t>& rgb, std::string& why) {
    PngWriter w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, pngFail, pngWarn);
    if (!w.png) return false;
    w.info = png_create_info_struct(w.png);
    if (!w.info) return false;
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, fp);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(s.width()), static_cast<png_uint_32>(s.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    rgb.resize(static_cast<size_t>(s.width()) * 3);
    for (int y = 0; y < s.height(); ++y) {
        const uint16_t* src = s.row(y);
        for (int x = 0; x < s.width(); ++x) {
            const Color c = FromRgb565(src[x]);
            rgb[3 * x] = c & 0xFF, rgb[3 * x + 1] = (c >> 8) & 0xFF, rgb[3 * x + 2] = (c >> 16) & 0xFF;
        }
        png_write_row(w.png, rgb.data());
    }
    png_write_end(w.png, nullptr);
    return true;
}
} // namespace

void SavePng(const Surface& s, const std::string& path) {
    if (s.empty()) throw GameError(ErrorKind::Picture, "Cannot save an empty picture to \"" + path + "\"");
    std::unique_ptr<FILE, int (*)(FILE*)> fp(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!fp) throw GameError(ErrorKind::InOut, "Cannot create file \"" + path + "\"");
    std::vector<uint8_t> rgb;
    std::string why;
    const bool ok = writePng(fp.get(), s, rgb, why);
    const bool closed = std::fclose(fp.release()) == 0;
    if (!ok || !closed) throw GameError(ErrorKind::InOut, "Cannot write PNG \"" + path + "\": " + why);
}

} // namespace plat
