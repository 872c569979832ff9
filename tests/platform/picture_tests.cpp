// Picture files: bitmaps of 8, 24 and 32 bits, JPEG and PNG dumps, written
// here byte by byte (or through the codec libraries) and read back.
#include "platform/errors.h"
#include "platform/image_list.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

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
    return colours[(x + 2 * y) % 8];
}

void put16(std::string& s, uint32_t v) {
    s += char(v & 0xFF), s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF), put16(s, v >> 16);
}

std::string bmp(int bits, int w, int h, bool topDown, bool countColours = true) {
    std::string pal, pix;
    if (bits == 8)
        for (int i = 0; i < 8; ++i) {
            const Rgb c = patternAt(i, 0);
            pal += char(c.b), pal += char(c.g), pal += char(c.r), pal += char(0);
        }
    const int stride = ((w * bits + 31) / 32) * 4;
    for (int row = 0; row < h; ++row) {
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
    const uint32_t offset = 14 + 40 + static_cast<uint32_t>(pal.size());
    put32(out, offset + static_cast<uint32_t>(pix.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, w);
    put32(out, static_cast<uint32_t>(topDown ? -h : h));
    put16(out, 1);
    put16(out, bits);
    for (int i = 0; i < 6; ++i) put32(out, i == 4 && bits == 8 && countColours ? 8 : 0);
    return out + pal + pix;
}

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("hx_picture_" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const std::string& name, const std::string& bytes = "") const {
        const std::string p = (path / name).string();
        if (!bytes.empty()) std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

void writeJpeg(const std::string& path, int w, int h, Rgb (*at)(int, int)) {
    FILE* fp = std::fopen(path.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, fp);
    c.image_width = w, c.image_height = h, c.input_components = 3, c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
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
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(fp);
}

Rgb quadrants(int x, int y) {
    if (y < 16) return x < 16 ? Rgb{255, 0, 0} : Rgb{0, 255, 0};
    return x < 16 ? Rgb{0, 0, 255} : Rgb{255, 255, 255};
}

void expectGameError(ErrorKind kind, const std::function<void()>& f) {
    try {
        f();
        ADD_FAILURE() << "no error raised";
    } catch (const GameError& e) {
        EXPECT_EQ(e.kind(), kind) << e.what();
    }
}

} // namespace

TEST(PictureBmp, ReadsEveryDepthAndRowOrder) {
    TempDir dir;
    for (int bits : {8, 24, 32})
        for (bool topDown : {false, true}) {
            // An 8-bit file may leave its colour count 0 and still store a short palette.
            const std::string p = dir.file("p.bmp", bmp(bits, 5, 3, topDown, !topDown));
            const Surface s = LoadPicture(p);
            ASSERT_EQ(s.width(), 5);
            ASSERT_EQ(s.height(), 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x) {
                    const Rgb c = patternAt(x, y);
                    EXPECT_EQ(s.get(x, y), Rgb565(c.r, c.g, c.b))
                        << bits << " bits, top-down " << topDown << " at " << x << "," << y;
                }
        }
}

TEST(PictureBmp, DarkColoursTruncateToTheColourKey) {
    TempDir dir;
    ImageItem item(LoadBmp(dir.file("k.bmp", bmp(24, 5, 3, false))));
    Surface dst(5, 3);
    dst.fill(0x4321);
    item.Draw(dst, 0, 0, 0);
    EXPECT_EQ(dst.get(4, 0), 0x4321); // (7, 3, 7) is 0 in RGB565: keyed out
    EXPECT_EQ(dst.get(0, 0), Rgb565(255, 0, 0));
}

TEST(PictureErrors, MissingAndBrokenFiles) {
    TempDir dir;
    expectGameError(ErrorKind::InOut, [&] { LoadPicture(dir.file("none.bmp")); });
    expectGameError(ErrorKind::InOut, [&] { LoadPicture(dir.file("none.jpg")); });
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("junk.bmp", "not a picture at all")); });
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("junk.jpg", "not a picture at all")); });
    std::string cut = bmp(24, 5, 3, false);
    cut.resize(cut.size() - 10);
    expectGameError(ErrorKind::Picture, [&] { LoadPicture(dir.file("cut.bmp", cut)); });
}

TEST(PictureJpeg, DecodesThroughTheExtension) {
    TempDir dir;
    const std::string p = dir.file("q.JPG");
    writeJpeg(p, 32, 32, quadrants);
    const Surface s = LoadPicture(p);
    ASSERT_EQ(s.width(), 32);
    ASSERT_EQ(s.height(), 32);
    for (auto [x, y] : {std::pair{4, 4}, {27, 4}, {4, 27}, {27, 27}}) {
        const Rgb e = quadrants(x, y);
        const Color got = FromRgb565(s.get(x, y));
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
            const uint8_t* px = &buf[(y * 7 + x) * 3];
            EXPECT_EQ(Rgb565(px[0], px[1], px[2]), s.get(x, y)) << x << "," << y;
        }
    expectGameError(ErrorKind::InOut, [&] { SavePng(s, (dir.path / "no/such/dir.png").string()); });
}
