// The text and number reader: numbers, reals and lines in an order that the
// input itself chooses, the whole-string parsers, and the rounding every
// real read from a file goes through.
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string s(reinterpret_cast<const char*>(data), size);
    int32_t i = 0;
    long double r = 0;
    plat::ParseInt(s, i);
    if (plat::ParseReal(s, r)) {
        try {
            plat::Round(r);
        } catch (const plat::GameError&) {
        }
    }
    auto in = plat::TextReader::fromString(s, "fuzz.txt");
    // The first byte picks the mix of reads, so every order gets tried.
    const unsigned mix = size > 0 ? data[0] : 0;
    for (unsigned k = 0; k < 10000 && !in.eof(); ++k) {
        try {
            switch ((mix >> (2 * (k % 4))) & 3) {
            case 0:
                in.readInt();
                break;
            case 1:
                plat::Round(in.readReal());
                break;
            case 2:
                in.readLine();
                break;
            default:
                in.skipLine();
                break;
            }
        } catch (const plat::GameError&) {
        }
        if (in.line() < 0) __builtin_trap();
    }
    return 0;
}
