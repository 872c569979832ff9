// The writer of the kill test: replaces its four files with safe replaces,
// alternating between their two versions, until it is killed. It writes one
// byte to standard output once its first round is done, so the test knows
// that it has begun.
//
//   hx_safe_writer PROGRAM_FOLDER
#include "stress/safe_writer_files.h"

#include "platform/files.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hx_safe_writer PROGRAM_FOLDER\n");
        return 2;
    }
    plat::SetProgramFolder(argv[1]);
    for (unsigned round = 1;; ++round) {
        for (const auto& file : hxtest::writtenfiles())
            plat::WriteFileSafely(plat::ProgramPath(file.path), file.versions[round % 2]);
        if (round == 1 && ::write(1, "!", 1) != 1) return 1;
    }
}
