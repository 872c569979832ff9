// What a failed safe replace tells: the old file when the failure came
// before the rename, the new one when only the folder's flush failed after
// it. Either way the message must say which of the two stands on disk.
#include "platform/errors.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string bytesof(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SafeWriteReport, TheMessageSaysWhichFileStandsOnDisk) {
    const fs::path dir = fs::temp_directory_path() / ("hx_safe_report_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    struct Case {
        plat::WriteStep step;
        const char* ondisk;
        const char* told; // in the message
    } cases[] = {
        {plat::WriteStep::Open, "old\r\n", "the old file is unchanged"},
        {plat::WriteStep::Write, "old\r\n", "the old file is unchanged"},
        {plat::WriteStep::Flush, "old\r\n", "the old file is unchanged"},
        {plat::WriteStep::Rename, "old\r\n", "the old file is unchanged"},
        {plat::WriteStep::FolderFlush, "new\r\n", "the new file is in place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(plat::WriteStepName(c.step));
        const fs::path file = dir / "ann.dat";
        std::ofstream(file, std::ios::binary) << "old\r\n";
        plat::SetWriteStepHook(
            [&](plat::WriteStep step, const std::string&) { return step == c.step ? EIO : 0; });
        std::string told;
        bool flushonly = false;
        try {
            plat::WriteFileSafely(file.string(), "new\r\n");
        } catch (const plat::FolderNotFlushed& e) {
            told = e.what();
            flushonly = true;
        } catch (const plat::GameError& e) {
            told = e.what();
        }
        plat::SetWriteStepHook({});
        EXPECT_EQ(bytesof(file), c.ondisk);
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        EXPECT_NE(told.find("ann.dat"), std::string::npos) << told;
        EXPECT_EQ(flushonly, c.step == plat::WriteStep::FolderFlush);
    }
    fs::remove_all(dir);
}

} // namespace
