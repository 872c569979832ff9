#pragma once
// A file's bytes as they stand on disk, for comparing what the game wrote.
// Unlike plat::ReadFile it never throws: a missing file reads as "", so an
// expectation names the difference instead of ending the test.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace hxtest {

inline std::string filebytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace hxtest
