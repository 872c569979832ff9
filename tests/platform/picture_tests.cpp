// Picture files: bitmaps of every depth, run-length and bit-field forms, JPEG
// (RGB, CMYK, YCCK) and PNG dumps, written here byte by byte (or through the
// codec libraries) and read back.
#include "platform/errors.h"
#include "platform/image_list.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace plat;
namespace fs = std::filesystem;

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// A 5 x 3 test pattern (odd width, so every row needs padding).
Rgb patternAt(int x, int y) {
    static const Rgb colours[] = {{255, 0, 0}, {0, 255, 0},    {0, 0, 255}, {255, 255, 255},
                                  {7, 3, 7},   {200, 100, 50}, {0, 0, 0},   {128, 64, 32}};
    // The step of 2 per row makes neighbouring rows differ, so swapped or shifted rows show up. At
    // (4, 2) the index is 8 % 8 = 0, red.
    return colours[(x + 2 * y) % 8];
}

// Low byte first, as bitmap files store their numbers; bits above the sixteenth are dropped.
void put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF), s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF), put16(s, v >> 16);
}

// Builds a whole uncompressed bitmap of the pattern in memory. With countColours false, an 8-bit
// file declares 0 colours although 8 are stored, so a reader has to work out the palette's extent
// some other way.
std::string bmp(int bits, int w, int h, bool topDown, bool countColours = true) {
    std::string pal, pix;
    if (bits == 8)
        for (int i = 0; i < 8; ++i) {
            // Row 0 of the pattern runs through the eight colours in order, so palette entry i is
            // colour i and a pixel's index is simply (x + 2 * y) % 8.
            const Rgb c = patternAt(i, 0);
            pal += char(c.b), pal += char(c.g), pal += char(c.r), pal += char(0);
        }
    // Rows are rounded up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which gives 16
    // bytes, one of them padding.
    const int stride = ((w * bits + 31) / 32) * 4;
    for (int row = 0; row < h; ++row) {
        // Bitmaps normally store the bottom row first, so file row 0 holds y = h - 1 unless the
        // picture is top-down.
        const int y = topDown ? row : h - 1 - row;
        std::string line;
        for (int x = 0; x < w; ++x) {
            const Rgb c = patternAt(x, y);
            if (bits == 8)
                line += char((x + 2 * y) % 8);
            else {
                line += char(c.b), line += char(c.g), line += char(c.r);
                if (bits == 32) line += char(0);
            }
        }
        line.resize(stride, 0);
        pix += line;
    }
    std::string out = "BM";
    // The file header is 14 bytes and the info header 40, so pixels start at 54, or at 86 when the
    // 32-byte palette comes between.
    const uint32_t offset = 14 + 40 + static_cast<uint32_t>(pal.size());
    put32(out, offset + static_cast<uint32_t>(pix.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, w);
    // A negative height is how the format marks rows stored top first.
    put32(out, static_cast<uint32_t>(topDown ? -h : h));
    put16(out, 1);
    put16(out, bits);
    // The six remaining header fields are zero except the fifth, the colour count. Zero in the
    // first of them means uncompressed.
    for (int i = 0; i < 6; ++i) put32(out, i == 4 && bits == 8 && countColours ? 8 : 0);
    return out + pal + pix;
}

// Owns a scratch directory for one test and deletes it with its contents on destruction. The name
// depends on the process ID alone, so two objects alive at once in a process would share the
// directory, and the first destroyed would empty it for both.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("hx_picture_" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
    // With no bytes given it writes nothing and just returns the path, which serves for absent
    // files, for files another writer creates, and for reopening one. The temporary stream closes
    // at the end of its statement, so the data is on disk before the caller reads it. Reusing a
    // name replaces the old contents.
    std::string file(const std::string& name, const std::string& bytes = "") const {
        const std::string p = (path / name).string();
        if (!bytes.empty()) std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

// Encodes the colours returned by at, one row at a time. The ASSERT needs a void function and
// leaves this helper alone, so the calling test carries on after a failed open.
void writeJpeg(const std::string& path, int w, int h, Rgb (*at)(int, int), bool progressive = false) {
    FILE* fp = std::fopen(path.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, fp);
    // Size, component count and input colour space must be set before jpeg_set_defaults, which
    // derives the file's colour space from the input's.
    c.image_width = w, c.image_height = h, c.input_components = 3, c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
    // This has to follow jpeg_set_defaults, which clears any scan script.
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> line(static_cast<size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb p = at(x, y);
            line[3 * x] = p.r, line[3 * x + 1] = p.g, line[3 * x + 2] = p.b;
        }
        JSAMPROW r = line.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    // Finishing flushes the last coded data and the end marker through fp, so the file may be
    // closed only afterwards.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(fp);
}

// The split stays at 16 whatever the picture size, so a picture 8 rows high holds just red and
// green, and a 16 x 16 one is all red.
Rgb quadrants(int x, int y) {
    if (y < 16) return x < 16 ? Rgb{255, 0, 0} : Rgb{0, 255, 0};
    return x < 16 ? Rgb{0, 0, 255} : Rgb{255, 255, 255};
}

// Passes only if f raises a GameError of the given kind. An exception of another type is not
// caught here and leaves through the calling test.
void expectGameError(ErrorKind kind, const std::function<void()>& f) {
    try {
        f();
        ADD_FAILURE() << "no error raised";
    } catch (const GameError& e) {
        EXPECT_EQ(e.kind(), kind) << e.what();
    }
}

// A bitmap file put together field by field: any header size (40, or the
// 108 and 124 of the later headers with their masks inside), compression,
// masks after a 40-byte header, palette and pixel bytes stored as given.
struct BmpFile {
    // A negative h is written as it stands and declares a top-down picture; the pixel bytes are
    // not reordered to match.
    int w = 0, h = 0, bits = 8;
    uint32_t compression = 0;
    uint32_t header = 40;
    std::vector<uint32_t> masks; // red, green, blue (and alpha)
    std::string palette;         // 4 bytes a colour
    std::string pixels;
    int64_t sizeImage = -1; // -1: the size of the pixel bytes
    std::string bytes() const {
        std::string masksAfter;
        // A 40-byte header has no room for masks, so they follow it and push the palette and
        // pixels back. Larger headers carry them inside, and masksAfter stays empty.
        if (header == 40)
            for (uint32_t m : masks) put32(masksAfter, m);
        // Eight colours and no masks put the pixels at 14 + 40 + 32 = 86; three masks after the
        // header would add 12.
        const uint32_t offset = 14 + header + static_cast<uint32_t>(masksAfter.size() + palette.size());
        std::string out = "BM";
        put32(out, offset + static_cast<uint32_t>(pixels.size()));
        put32(out, 0);
        put32(out, offset);
        put32(out, header);
        put32(out, static_cast<uint32_t>(w));
        put32(out, static_cast<uint32_t>(h));
        put16(out, 1);
        put16(out, bits);
        put32(out, compression);
        put32(out, static_cast<uint32_t>(sizeImage < 0 ? pixels.size() : sizeImage));
        put32(out, 0), put32(out, 0);
        // The count comes from the palette actually stored, so an empty palette declares 0
        // colours.
        put32(out, static_cast<uint32_t>(palette.size() / 4));
        put32(out, 0);
        if (header > 40) {
            // The fields so far fill the first 40 header bytes, so the masks land right behind
            // them. Absent masks become 0, and the resize zero-fills the rest: a 124-byte header
            // ends at byte 138.
            for (size_t i = 0; i < 4; ++i) put32(out, i < masks.size() ? masks[i] : 0);
            out.resize(14 + header, 0);
        }
        return out + masksAfter + palette + pixels;
    }
};

// Takes ints so that values above 127 need no cast in the lists, and keeps embedded zero bytes,
// which a string literal passed as a C string would end at.
std::string bytesOf(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += char(b);
    return s;
}

// Colours whose channels survive a round trip through 5 bits (and so 6).
const Rgb kColours[8] = {{0, 0, 0},       {255, 0, 0},        {0, 255, 0},     {0, 0, 255},
                         {255, 255, 255}, {0x84, 0x42, 0xFF}, {0x42, 0x84, 0}, {0xFF, 0x84, 0x42}};

// Palette entries are stored blue, green, red and a zero byte, the reverse of the order in Rgb.
std::string paletteOf(const Rgb* colours, int n) {
    std::string pal;
    for (int i = 0; i < n; ++i)
        pal += char(colours[i].b), pal += char(colours[i].g), pal += char(colours[i].r), pal += char(0);
    return pal;
}

// Rows of palette indices, top row first, stored bottom-up with row padding.
std::string packedRows(const std::vector<std::vector<int>>& rows, int bits) {
    std::string out;
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        // Seven indices take 7 bytes padded to 8 at 8 bits, but 28 bits padded to 4 bytes at 4
        // bits. Starting from zeros lets the nibbles below be merged with an OR.
        std::string line((r->size() * bits + 31) / 32 * 4, '\0');
        for (size_t x = 0; x < r->size(); ++x)
            if (bits == 8)
                line[x] = char((*r)[x]);
            else
                line[x / 2] = char(line[x / 2] | ((*r)[x] << (x % 2 ? 0 : 4)));
        out += line;
    }
    return out;
}

// A size mismatch returns before the loops, so got is not read at coordinates it may not have.
void expectSame(const Surface& got, const Surface& want, const std::string& what) {
    ASSERT_EQ(got.width(), want.width()) << what;
    ASSERT_EQ(got.height(), want.height()) << what;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            EXPECT_EQ(got.get(x, y), want.get(x, y)) << what << " at " << x << "," << y;
}

// One 7 x 5 picture of palette indices; the middle row and most of the next
// are skipped by the compressed forms, and skipped pixels read as index 0.
const std::vector<std::vector<int>> kIndexRows = {
    {1, 1, 1, 2, 3, 4, 4}, {5, 6, 5, 6, 5, 6, 5}, {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 6, 6, 0}, {7, 6, 5, 4, 3, 2, 1},
};

// Stored bottom row first: absolute runs (odd length, padded), encoded runs,
// a delta within a row, an end of line mid-row, a delta over a whole row,
// and the end of picture straight after the last run.
// clang-format off
const std::string kRle8 = bytesOf({
    0, 7, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0,         // 7 6 5 4 3 2 1, padded
    0, 2, 4, 0, 2, 6, 0, 0, 0, 2, 0, 1,         // skip 4, 6 6, end of line, skip a row
    0, 7, 5, 6, 5, 6, 5, 6, 5, 0, 0, 0,         // 5 6 5 6 5 6 5
    3, 1, 0, 3, 2, 3, 4, 0, 1, 4, 0, 1,         // 1 1 1, 2 3 4 padded, 4, end of picture
});
// The same picture at 4 bits. Counts are in pixels, not bytes: the absolute run of 5 takes 3
// bytes, and a pad byte makes them even.
const std::string kRle4 = bytesOf({
    0, 5, 0x76, 0x54, 0x30, 0, 1, 0x22, 1, 0x11, 0, 0, // 7 6 5 4 3 (odd, padded), 2, 1
    0, 2, 4, 0, 2, 0x66, 0, 0, 0, 2, 0, 1,             // skip 4, 6 6, end of line, skip a row
    7, 0x56, 0, 0,                                     // 5 6 5 6 5 6 5: the two nibbles take turns
    3, 0x11, 0, 3, 0x23, 0x40, 1, 0x40, 0, 1,          // 1 1 1, 2 3 4 (two bytes, no pad), 4
});
// clang-format on

BmpFile indexed(int bits, uint32_t compression, const std::string& pixels) {
    // The 7 x 5 size matches kIndexRows and both streams. The damaged streams below also rely on
    // it: column 7 and row 5 are the first ones outside.
    BmpFile f;
    f.w = 7, f.h = 5, f.bits = bits, f.compression = compression;
    f.palette = paletteOf(kColours, 8);
    f.pixels = pixels;
    return f;
}

} // namespace

TEST(PictureBmp, ReadsEveryDepthAndRowOrder) {
    TempDir dir;
    // The large one spans several blocks of the file reader, its end mid-block.
    for (const auto& [w, h] : {std::pair{5, 3}, {301, 97}})
        for (int bits : {8, 24, 32})
            for (bool topDown : {false, true}) {
                // An 8-bit file may leave its colour count 0 and still store a short palette.
                const std::string p = dir.file("p.bmp", bmp(bits, w, h, topDown, !topDown));
                // The extension chooses the reader, and the colours are compared after reduction
                // to RGB565, the form in which a Surface holds them.
                const Surface s = LoadPicture(p);
                ASSERT_EQ(s.width(), w);
                ASSERT_EQ(s.height(), h);
                int wrong = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const Rgb c = patternAt(x, y);
                        // The counter moves only on a mismatch, so a broken large picture reports
                        // its first three wrong pixels instead of up to 29197.
                        if (s.get(x, y) != Rgb565(c.r, c.g, c.b) && wrong++ < 3)
                            ADD_FAILURE() << bits << " bits, top-down " << topDown << " at " << x << "," << y;
                    }
            }
}

TEST(PictureBmp, DarkColoursTruncateToTheColourKey) {
    TempDir dir;
    ImageItem item(LoadBmp(dir.file("k.bmp", bmp(24, 5, 3, false))));
    Surface dst(5, 3);
    // The background is neither 0 nor a colour of the pattern, so a pixel left undrawn can be told
    // from one drawn black.
    dst.fill(0x4321);
    item.Draw(dst, 0, 0, 0);
    EXPECT_EQ(dst.get(4, 0), 0x4321); // (7, 3, 7) is 0 in RGB565: keyed out
    EXPECT_EQ(dst.get(0, 0), Rgb565(255, 0, 0));
}

TEST(PictureErrors, MissingAndBrokenFiles) {
    TempDir dir;
    // The kind tells the two failures apart: a file that cannot be opened is InOut, while one that
    // opens but does not hold a valid picture is Picture.
    expectGameError(ErrorKind::InOut, [&] { LoadPicture(dir.file("none.bmp")); });
    expectGameError(ErrorKind::InOut, [&] { LoadPicture(dir.file("none.jpg")); });
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("junk.bmp", "not a picture at all")); });
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("junk.jpg", "not a picture at all")); });
    std::string cut = bmp(24, 5, 3, false);
    // The header still declares three 16-byte rows, but the last one now has 6 bytes, so the
    // reader runs out in the middle of a row.
    cut.resize(cut.size() - 10);
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("cut.bmp", cut)); });
}

TEST(PictureJpeg, DecodesThroughTheExtension) {
    TempDir dir;
    // The upper-case extension is deliberate input: it must select the JPEG reader just as .jpg
    // does.
    const std::string p = dir.file("q.JPG");
    writeJpeg(p, 32, 32, quadrants);
    const Surface s = LoadPicture(p);
    ASSERT_EQ(s.width(), 32);
    ASSERT_EQ(s.height(), 32);
    // One probe per quarter, several pixels from the borders at 16, where JPEG blurs neighbouring
    // colours together.
    for (auto [x, y] : {std::pair{4, 4}, {27, 4}, {4, 27}, {27, 27}}) {
        const Rgb e = quadrants(x, y);
        const Color got = FromRgb565(s.get(x, y));
        // Red sits in the low byte of a Color. The tolerance covers both the JPEG loss and the
        // bits dropped by RGB565.
        EXPECT_NEAR(int(got & 0xFF), e.r, 12) << x << "," << y;
        EXPECT_NEAR(int((got >> 8) & 0xFF), e.g, 12) << x << "," << y;
        EXPECT_NEAR(int((got >> 16) & 0xFF), e.b, 12) << x << "," << y;
    }
}

TEST(PicturePng, DumpReadsBackPixelForPixel) {
    TempDir dir;
    Surface s(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) s.set(x, y, static_cast<uint16_t>(x * 9000 + y * 777));
    const std::string p = dir.file("dump.png");
    SavePng(s, p);
    // libpng's simplified reader wants a zeroed structure with its version set. The output format
    // is chosen between the two read calls, once the header is known.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, p.c_str()));
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr));
    ASSERT_EQ(img.width, 7u);
    ASSERT_EQ(img.height, 5u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            // A row stride of 0 asked for tightly packed rows, so a pixel starts at (y * 7 + x) *
            // 3 with no padding.
            const uint8_t* px = &buf[(y * 7 + x) * 3];
            EXPECT_EQ(Rgb565(px[0], px[1], px[2]), s.get(x, y)) << x << "," << y;
        }
    expectGameError(ErrorKind::InOut, [&] { SavePng(s, (dir.path / "no/such/dir.png").string()); });
}

TEST(PictureBmp, RunLengthPicturesDecodeLikeTheirUncompressedForm) {
    TempDir dir;
    for (int bits : {8, 4}) {
        SCOPED_TRACE(std::to_string(bits) + " bits");
        // Both files share header fields, palette and picture and differ in the coding alone.
        // Compression 1 is the 8-bit run-length form and 2 the 4-bit one.
        const Surface plain =
            LoadPicture(dir.file("plain.bmp", indexed(bits, 0, packedRows(kIndexRows, bits)).bytes()));
        const Surface rle = LoadPicture(
            dir.file("rle.bmp", indexed(bits, bits == 8 ? 1 : 2, bits == 8 ? kRle8 : kRle4).bytes()));
        expectSame(rle, plain, "run-length");
        // Two decoders wrong in the same way would still agree, so a corner is checked against its
        // true colour: the bottom-left index is 7, the last palette entry.
        const Rgb c = kColours[kIndexRows[4][0]];
        EXPECT_EQ(rle.get(0, 4), Rgb565(c.r, c.g, c.b));
        EXPECT_EQ(rle.get(3, 2), 0); // skipped: black, the colour key
    }
    // A writer may end the stream with the last row's end of line.
    std::string noEnd = kRle8.substr(0, kRle8.size() - 2) + bytesOf({0, 0});
    // Here the closing 0, 1 is replaced by 0, 0, which moves on past the top row. Since nothing
    // more is drawn there, the stream is accepted.
    expectSame(LoadPicture(dir.file("noend.bmp", indexed(8, 1, noEnd).bytes())),
               LoadPicture(dir.file("rle.bmp", indexed(8, 1, kRle8).bytes())), "no end of picture");
}

// Rows 7 wide are stored 8 wide in both depths. A run or a move may reach
// the end of the stored row, its pixels past the edge dropped; one pixel
// further is refused.
TEST(PictureBmp, RunLengthRowsReachTheirStoredWidthAndNoFurther) {
    struct Case {
        const char* name;
        int bits;
        std::string fits, past;
        std::vector<int> bottom, next = std::vector<int>(7, 0); // the bottom two rows that load
    };
    // clang-format off
    const Case cases[] = {
        {"encoded run", 8, bytesOf({8, 3, 0, 1}), bytesOf({9, 3, 0, 1}), {3, 3, 3, 3, 3, 3, 3}},
        {"run carrying on into the padding", 8, bytesOf({5, 1, 3, 2, 0, 1}), bytesOf({5, 1, 4, 2, 0, 1}),
         {1, 1, 1, 1, 1, 2, 2}},
        {"run of the padding alone, then the next row", 8, bytesOf({7, 4, 1, 0, 0, 0, 2, 5, 0, 1}),
         bytesOf({7, 4, 2, 0, 0, 0, 2, 5, 0, 1}), {4, 4, 4, 4, 4, 4, 4}, {5, 5, 0, 0, 0, 0, 0}},
        {"absolute run", 8, bytesOf({0, 8, 1, 2, 3, 4, 5, 6, 7, 1, 0, 1}),
         bytesOf({0, 9, 1, 2, 3, 4, 5, 6, 7, 1, 2, 0, 0, 1}), {1, 2, 3, 4, 5, 6, 7}},
        {"delta, then a run into the padding", 8, bytesOf({0, 2, 6, 0, 2, 7, 0, 0, 1, 6, 0, 1}),
         bytesOf({0, 2, 6, 0, 3, 7, 0, 0, 1, 6, 0, 1}), {0, 0, 0, 0, 0, 0, 7}, {6, 0, 0, 0, 0, 0, 0}},
        {"delta to the stored row's end", 8, bytesOf({0, 2, 8, 0, 0, 0, 3, 2, 0, 1}),
         bytesOf({0, 2, 9, 0, 0, 0, 3, 2, 0, 1}),
         std::vector<int>(7, 0), {2, 2, 2, 0, 0, 0, 0}},
        {"encoded run (4 bits)", 4, bytesOf({8, 0x12, 0, 1}), bytesOf({9, 0x12, 0, 1}), {1, 2, 1, 2, 1, 2, 1}},
        {"absolute run (4 bits)", 4, bytesOf({0, 8, 0x12, 0x34, 0x56, 0x71, 0, 1}),
         bytesOf({0, 9, 0x12, 0x34, 0x56, 0x71, 0x20, 0, 0, 1}), {1, 2, 3, 4, 5, 6, 7}},
        {"delta to the stored row's end (4 bits)", 4, bytesOf({0, 2, 8, 0, 0, 0, 3, 0x22, 0, 1}),
         bytesOf({0, 2, 9, 0, 0, 0, 3, 0x22, 0, 1}), std::vector<int>(7, 0), {2, 2, 2, 0, 0, 0, 0}},
    };
    // clang-format on
    TempDir dir;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const uint32_t compression = k.bits == 8 ? 1 : 2;
        std::vector<std::vector<int>> rows(5, std::vector<int>(7, 0));
        rows[4] = k.bottom, rows[3] = k.next;
        try {
            expectSame(
                LoadPicture(dir.file("fits.bmp", indexed(k.bits, compression, k.fits).bytes())),
                LoadPicture(dir.file("plain.bmp", indexed(k.bits, 0, packedRows(rows, k.bits)).bytes())),
                "fits");
        } catch (const GameError& e) {
            ADD_FAILURE() << e.what();
        }
        expectGameError(ErrorKind::Picture, [&] {
            LoadPicture(dir.file("past.bmp", indexed(k.bits, compression, k.past).bytes()));
        });
    }
}

// Pixels as ImageMagick reads them: a plain (text) PPM.
Surface readPpm(const std::string& path) {
    std::ifstream in(path);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    if (magic != "P3" || max != 255) {
        ADD_FAILURE() << path << " is not a plain 8-bit PPM";
        return {};
    }
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            in >> r >> g >> b;
            s.set(x, y, Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
        }
    if (!in) ADD_FAILURE() << path << " ends early";
    return s;
}

// ImageMagick writes 8-bit palette bitmaps run-length coded, every row over
// its stored width; the 4-bit ones are made the same way (see the folder's
// make_fixtures.py). Every pixel must match ImageMagick's reading.
TEST(PictureBmp, RunLengthPicturesReadAsImageMagickReadsThem) {
    const std::string dir = std::string(HX_SOURCE_DIR) + "tests/platform/fixtures/run_length_bmp/";
    for (const char* name : {"rle8_1x1", "rle8_1x4", "rle8_25x3", "rle8_29x2", "rle8_29x5", "rle8_30x4",
                             "rle8_31x1", "rle8_31x6", "rle8_32x2", "rle4_1x3", "rle4_7x3", "rle4_9x5",
                             "rle4_25x3", "rle4_31x4", "rle4_32x3"}) {
        SCOPED_TRACE(name);
        try {
            expectSame(LoadPicture(dir + name + ".bmp"), readPpm(dir + name + ".ppm"), name);
        } catch (const GameError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// A damaged stream is refused whole, whatever it would have written, and
// nothing lands outside the picture (the sanitizer build watches the writes).
TEST(PictureBmp, DamagedRunLengthStreamsAreRefused) {
    struct Case {
        const char* name;
        int bits;
        std::string stream;
        int64_t sizeImage = -1;
        bool topDown = false;
    };
    const Case cases[] = {
        {"run above the top row", 8, bytesOf({0, 2, 0, 5, 1, 1, 0, 1})},
        {"rows past the top", 8, bytesOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1})},
        {"delta past the top", 8, bytesOf({0, 2, 0, 6, 0, 1})},
        {"delta cut short", 8, bytesOf({0, 2, 1})},
        {"absolute run cut short", 8, bytesOf({0, 5, 1, 2, 3})},
        {"absolute run cut short (4 bits)", 4, bytesOf({0, 5, 0x12, 0x34})},
        {"escape cut short", 8, bytesOf({3, 1, 0})},
        {"run cut short", 8, bytesOf({3})},
        {"no end of picture", 8, bytesOf({3, 1})},
        {"stream longer than the file", 8, kRle8, static_cast<int64_t>(kRle8.size()) + 4},
        {"stream cut by its own size", 8, kRle8, static_cast<int64_t>(kRle8.size()) - 2},
        {"top-down run-length picture", 8, kRle8, -1, true},
    };
    TempDir dir;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BmpFile f = indexed(k.bits, k.bits == 8 ? 1 : 2, k.stream);
        f.sizeImage = k.sizeImage;
        if (k.topDown) f.h = -f.h;
        expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("bad.bmp", f.bytes())); });
    }
    BmpFile wrongDepth = indexed(24, 1, kRle8); // run-length needs 8 (or 4) bits
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("depth.bmp", wrongDepth.bytes())); });
}

// 16 and 32-bit pixels with the channel masks given after the header (bit
// fields), inside the later headers, or left to the defaults (5-5-5 and 8-8-8).
TEST(PictureBmp, BitFieldPixelsFollowTheirMasks) {
    struct Case {
        const char* name;
        int bits;
        uint32_t compression, header;
        // For compression 0 these describe the default layout, used to build the pixels and not
        // written to the file.
        std::vector<uint32_t> masks;
    };
    const Case cases[] = {
        {"16 bits, 5-6-5 bit fields", 16, 3, 40, {0xF800, 0x07E0, 0x001F}},
        {"16 bits, 5-5-5 bit fields", 16, 3, 40, {0x7C00, 0x03E0, 0x001F}},
        {"16 bits, 5-5-5 by default", 16, 0, 40, {0x7C00, 0x03E0, 0x001F}},
        {"16 bits, 4-4-4-4 in a 124-byte header", 16, 3, 124, {0x0F00, 0x00F0, 0x000F, 0xF000}},
        {"16 bits, 5-6-5 in a 124-byte header", 16, 3, 124, {0xF800, 0x07E0, 0x001F}},
        {"32 bits, red low, bit fields", 32, 3, 40, {0x000000FF, 0x0000FF00, 0x00FF0000}},
        {"32 bits, 8-8-8 by default", 32, 0, 40, {0xFF0000, 0xFF00, 0xFF}},
        {"32 bits, alpha low, in a 108-byte header", 32, 3, 108, {0xFF000000, 0x00FF0000, 0x0000FF00, 0xFF}},
        {"32 bits, 10-10-10 in a 124-byte header", 32, 3, 124, {0x3FF00000, 0x000FFC00, 0x000003FF}},
    };
    TempDir dir;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Puts an 8-bit channel into its mask, keeping the top bits.
        const auto place = [](uint8_t v, uint32_t mask) {
            // Finds the lowest set bit and the length of the run: 0x07E0 gives shift 5 and width
            // 6. The mask must have a bit set, or the first loop has nothing to stop at.
            int shift = 0, width = 0;
            while (!((mask >> shift) & 1)) ++shift;
            while (shift + width < 32 && ((mask >> (shift + width)) & 1)) ++width;
            // Narrow channels drop low bits: 0x84 in 5 bits is 16. Wide ones repeat the top bits
            // below, so 255 in 10 bits is 1020 + 3 = 1023, full scale rather than just short of
            // it.
            const uint32_t bitsOf =
                width >= 8 ? uint32_t(v) << (width - 8) | (v >> (16 - width)) : v >> (8 - width);
            return bitsOf << shift;
        };
        const int w = 5, h = 3; // an odd width: 16-bit rows are padded
        std::string pix;
        for (int row = 0; row < h; ++row) {
            std::string line;
            for (int x = 0; x < w; ++x) {
                // Rows are written bottom first, so file row 0 takes the colours of y = h - 1; the
                // check below uses y directly.
                const Rgb c = kColours[(x + 2 * (h - 1 - row)) % 8];
                uint32_t v = place(c.r, k.masks[0]) | place(c.g, k.masks[1]) | place(c.b, k.masks[2]);
                if (k.masks.size() > 3) v |= k.masks[3]; // opaque alpha
                // The low half goes first, so a 32-bit pixel comes out little-endian and a 16-bit
                // one simply has no second half.
                put16(line, v & 0xFFFF);
                if (k.bits == 32) put16(line, v >> 16);
            }
            // Five 16-bit pixels make 10 bytes, padded to 12; 32-bit rows are already whole words.
            line.resize((line.size() + 3) / 4 * 4, 0);
            pix += line;
        }
        BmpFile f;
        f.w = w, f.h = h, f.bits = k.bits, f.compression = k.compression, f.header = k.header, f.pixels = pix;
        // Masks are stored only for bit fields; with compression 0 the reader must apply its
        // defaults unaided.
        if (k.compression == 3) f.masks = k.masks;
        const Surface s = LoadPicture(dir.file("fields.bmp", f.bytes()));
        ASSERT_EQ(s.width(), w);
        ASSERT_EQ(s.height(), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb c = kColours[(x + 2 * y) % 8];
                // 4-bit channels keep only their top bits.
                const bool four = k.masks[0] == 0x0F00;
                // Multiplying by 17 repeats the nibble to full scale: 0x84 keeps 8 and becomes
                // 0x88, while 0xFF stays 0xFF.
                const auto cut = [&](uint8_t v) { return four ? uint8_t((v >> 4) * 17) : v; };
                EXPECT_EQ(s.get(x, y), Rgb565(cut(c.r), cut(c.g), cut(c.b))) << x << "," << y;
            }
    }
    // Bit fields are declared but the masks vector is empty, so the four zero pixel bytes follow
    // the header directly and no usable mask can be found.
    BmpFile noMask;
    noMask.w = 1, noMask.h = 1, noMask.bits = 16, noMask.compression = 3,
    noMask.pixels = std::string(4, '\0');
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("nomask.bmp", noMask.bytes())); });
    // With valid masks supplied, the depth of 24 is the reason left for refusing this one.
    BmpFile fields24 = noMask;
    fields24.bits = 24, fields24.masks = {0xFF0000, 0xFF00, 0xFF};
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("fields24.bmp", fields24.bytes())); });
}

// Sizes are checked before any pixel is allocated: a few bytes that declare a
// huge picture are refused at once.
TEST(PictureErrors, PicturesLargerThan4096AreRefusedBeforeDecoding) {
    TempDir dir;
    // Stores the full amount of pixel data, so a refusal at 4097 comes from the size and not from
    // a short file. A row of 4097 pixels is 12291 bytes, padded to 12292.
    const auto wide = [](int w, int h) {
        BmpFile f;
        f.w = w, f.h = h, f.bits = 24;
        f.pixels = std::string(static_cast<size_t>((w * 3 + 3) / 4 * 4) * h, '\x40');
        return f.bytes();
    };
    EXPECT_EQ(LoadPicture(dir.file("edge.bmp", wide(4096, 1))).width(), 4096);
    EXPECT_EQ(LoadPicture(dir.file("tall.bmp", wide(1, 4096))).height(), 4096);
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("wide.bmp", wide(4097, 1))); });
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("tall.bmp", wide(1, 4097))); });
    // The whole file is 14 + 40 + 32 + 2 = 88 bytes. Run-length data may leave pixels out, so its
    // length alone does not contradict the declared size.
    BmpFile huge = indexed(8, 1, bytesOf({0, 1})); // run-length: the end of picture alone
    huge.w = huge.h = 20000;
    const auto start = std::chrono::steady_clock::now();
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("huge.bmp", huge.bytes())); });

    writeJpeg(dir.file("edge.jpg"), 4096, 8, quadrants);
    EXPECT_EQ(LoadPicture(dir.file("edge.jpg")).width(), 4096);
    writeJpeg(dir.file("wide.jpg"), 4097, 8, quadrants);
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("wide.jpg")); });
    // A small progressive picture whose frame header is made to declare 20000 x 20000.
    writeJpeg(dir.file("small.jpg"), 16, 16, quadrants, true);
    std::ifstream in(dir.file("small.jpg"), std::ios::binary);
    std::string jpg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // FF C2 marks a progressive frame header. After the two marker bytes come a 2-byte length and
    // one precision byte, so the height is at offset 5 and the width at 7.
    const size_t sof = jpg.find("\xFF\xC2");
    ASSERT_NE(sof, std::string::npos);
    // JPEG stores these numbers high byte first: 20000 is 0x4E20, so 0x4E and then 0x20, for both
    // height and width.
    jpg[sof + 5] = jpg[sof + 7] = char(20000 >> 8);
    jpg[sof + 6] = jpg[sof + 8] = char(20000 & 0xFF);
    ASSERT_LT(jpg.size(), 2000u);
    const auto jpegStart = std::chrono::steady_clock::now();
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("huge.jpg", jpg)); });
    const auto now = std::chrono::steady_clock::now();
    // The time limit catches a reader that refuses the picture only after working through all 400
    // million declared pixels.
    EXPECT_LT(now - jpegStart, std::chrono::milliseconds(500));
    EXPECT_LT(jpegStart - start, std::chrono::seconds(2)); // includes writing two real 4096-wide pictures
}

// CMYK pictures come in three kinds: plain ink values, the inverted values of
// files with an Adobe marker, and YCCK (always with the marker).
TEST(PictureJpeg, CmykAndYcckPicturesConvertToRgb) {
    // Holds true ink amounts, 0 for none and 255 for full, whatever convention the file uses.
    struct Ink {
        uint8_t c, m, y, k;
    };
    // One ink per 16 x 16 quarter, and the RGB each gives.
    static const Ink inks[4] = {{0, 255, 255, 0}, {0, 0, 0, 128}, {255, 0, 0, 64}, {30, 60, 90, 20}};
    // Each channel is (255 - ink) * (255 - k) / 255. For the last ink, red is 225 * 235 / 255 =
    // 207, and green is 195 * 235 / 255, about 180.
    static const Rgb rgb[4] = {{255, 0, 0}, {127, 127, 127}, {0, 191, 191}, {207, 180, 152}};
    struct Case {
        const char* name;
        J_COLOR_SPACE space;
        bool adobe;
    };
    TempDir dir;
    for (const Case& k : {Case{"CMYK with Adobe marker", JCS_CMYK, true}, Case{"plain CMYK", JCS_CMYK, false},
                          Case{"YCCK", JCS_YCCK, true}}) {
        SCOPED_TRACE(k.name);
        const std::string p = dir.file("cmyk.jpg");
        FILE* fp = std::fopen(p.c_str(), "wb");
        ASSERT_NE(fp, nullptr);
        jpeg_compress_struct c;
        jpeg_error_mgr err;
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        jpeg_stdio_dest(&c, fp);
        // The rows are handed over as CMYK in all three cases; for YCCK the library converts them
        // while compressing.
        c.image_width = 32, c.image_height = 32, c.input_components = 4, c.in_color_space = JCS_CMYK;
        jpeg_set_defaults(&c);
        jpeg_set_colorspace(&c, k.space);
        // This must come after jpeg_set_colorspace, which turns the marker on for CMYK as well as
        // YCCK; set earlier, the plain CMYK case would be written with a marker.
        c.write_Adobe_marker = k.adobe;
        jpeg_set_quality(&c, 100, TRUE);
        jpeg_start_compress(&c, TRUE);
        std::vector<uint8_t> line(32 * 4);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const Ink& i = inks[(y < 16 ? 0 : 2) + (x < 16 ? 0 : 1)];
                const uint8_t v[4] = {i.c, i.m, i.y, i.k};
                // Files with the marker hold inverted values, so ink 128 is stored as 127 and no
                // ink as 255.
                for (int ch = 0; ch < 4; ++ch) line[4 * x + ch] = k.adobe ? 255 - v[ch] : v[ch];
            }
            JSAMPROW r = line.data();
            jpeg_write_scanlines(&c, &r, 1);
        }
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        std::fclose(fp);

        const Surface s = LoadPicture(p);
        ASSERT_EQ(s.width(), 32);
        ASSERT_EQ(s.height(), 32);
        for (auto [x, y] : {std::pair{4, 4}, {27, 4}, {4, 27}, {27, 27}}) {
            // The same quarter index as in the writing loop, so each probe is compared with the
            // colour of the ink written there.
            const Rgb e = rgb[(y < 16 ? 0 : 2) + (x < 16 ? 0 : 1)];
            const Color got = FromRgb565(s.get(x, y));
            EXPECT_NEAR(int(got & 0xFF), e.r, 12) << x << "," << y;
            EXPECT_NEAR(int((got >> 8) & 0xFF), e.g, 12) << x << "," << y;
            EXPECT_NEAR(int((got >> 16) & 0xFF), e.b, 12) << x << "," << y;
        }
    }
}
