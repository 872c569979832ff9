// Picture loading: the input as a BMP file when it starts as one ("BM"),
// else as a JPEG file.
#include "platform/errors.h"
#include "platform/image_list.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string picturepath(bool bmp) {
    static const std::string base =
        (std::filesystem::temp_directory_path() / ("hxfuzz_picture_" + std::to_string(::getpid()))).string();
    return base + (bmp ? ".bmp" : ".jpg");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool bmp = size >= 2 && data[0] == 'B' && data[1] == 'M';
    const std::string path = picturepath(bmp);
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    } else {
        return 0;
    }
    try {
        const plat::Surface s = plat::LoadPicture(path);
        if (s.width() < 0 || s.height() < 0) __builtin_trap();
    } catch (const plat::GameError&) {
    }
    std::remove(path.c_str());
    return 0;
}
