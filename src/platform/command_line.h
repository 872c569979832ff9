#pragma once
// The program's command line: how to show the game (full screen or in a
// window) and the questions answered without playing (help, version). Help,
// the version and a refused argument are answered before anything else runs,
// so they open no window and touch no player folder.
#include <cstdio>
#include <optional>
#include <string>

namespace plat {

struct CommandLine {
    enum class Action { Play, Help, Version, Refuse };
    Action action = Action::Play;
    bool windowed = false; // --window; --fullscreen (the default) turns it off again
    std::string refused;   // the argument refused, with Refuse
};

// Reads the arguments in order: the first --help / -h, --version or
// argument not known decides there; of --window and --fullscreen the last
// one counts.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage: every option, the environment and where the careers are kept.
std::string UsageText();
// "Helix Reach : Iron Tide 2 <version>".
std::string VersionText();
// The game's version, as the build sets it.
const char* GameVersion();

// Answers what is answered without playing: help and the version on out with
// exit code 0, a refused argument with the usage on err and exit code 2.
// Nothing when the game is to be played.
std::optional<int> AnswerWithoutPlaying(const CommandLine& cl, std::FILE* out, std::FILE* err);

} // namespace plat
