/*
 * Turns the argument list into a CommandLine value and, unless that value asks for play, into
 * printed text and an exit code. Parsing prints nothing; AnswerWithoutPlaying writes from the
 * value it is given, so the parse comes first.
 */
#include "platform/command_line.h"

#include <string_view>

#ifndef HX_VERSION
#error "the build sets HX_VERSION to the project's version"
#endif

namespace plat {

// Matching is exact and case-sensitive: "--window --Help" is refused at the second argument, with
// windowed still true.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine cl;
    // Entry 0 is by convention the program's name. With argc 0 or 1 the loop never runs and the
    // defaults come back.
    for (int i = 1; i < argc; ++i) {
        // A string_view must not be built from a null pointer, hence the test.
        const std::string_view a = argv[i] ? argv[i] : "";
        if (a == "--window") {
            cl.windowed = true;
        } else if (a == "--fullscreen") {
            cl.windowed = false;
        } else if (a == "--help" || a == "-h") {
            cl.action = CommandLine::Action::Help;
            return cl;
        } else if (a == "--version") {
            cl.action = CommandLine::Action::Version;
            return cl;
        } else {
            cl.action = CommandLine::Action::Refuse;
            // Copies the characters, so the result does not depend on argv staying alive.
            cl.refused = a;
            return cl;
        }
    }
    return cl;
}

const char* GameVersion() {
    return HX_VERSION;
}

std::string VersionText() {
    return std::string("Helix Reach : Iron Tide 2 ") + GameVersion();
}

std::string UsageText() {
    // Written by hand, not derived from the parser: a new option has to be added in both places.
    return "Usage: helixreach [--window | --fullscreen]\n"
           "       helixreach --help | --version\n"
           "\n"
           "Helix Reach : Iron Tide 2, a real-time space fleet battle game.\n"
           "\n"
           "Options:\n"
           "  --window      play in a window, 1024x768 at the start and resizable;\n"
           "                the picture is scaled keeping its shape\n"
           "  --fullscreen  play full screen (the default)\n"
           "  -h, --help    show this help and exit\n"
           "  --version     show the name and the version and exit\n"
           "\n"
           "While playing, F11 switches between the window and full screen.\n"
           "\n"
           "Environment:\n"
           "  HELIXREACH_HOME  the folder of your careers; overrides the two below\n"
           "  XDG_DATA_HOME    when it is an absolute folder, careers are kept in\n"
           "                   $XDG_DATA_HOME/helixreach/\n"
           "  HOME             otherwise careers are kept in ~/.local/share/helixreach/\n"
           "\n"
           "Careers (profiles/, settings/ and scenarios/) are kept in that folder, made\n"
           "at the first start. The game's own data is read beside the program, or\n"
           "else from ../share/helixreach/ next to the program's folder.\n";
}

std::optional<int> AnswerWithoutPlaying(const CommandLine& cl, std::FILE* out, std::FILE* err) {
    switch (cl.action) {
    case CommandLine::Action::Play:
        // Empty rather than 0, because 0 is already the exit code of help and version.
        return std::nullopt;
    case CommandLine::Action::Help:
        std::fputs(UsageText().c_str(), out);
        return 0;
    case CommandLine::Action::Version:
        std::fprintf(out, "%s\n", VersionText().c_str());
        return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(err, "helixreach: unknown argument \"%s\"\n", cl.refused.c_str());
        std::fputs(UsageText().c_str(), err);
        return 2;
    }
    // Reached only when action holds none of the four enumerators; nothing is printed then.
    return 2;
}

} // namespace plat
