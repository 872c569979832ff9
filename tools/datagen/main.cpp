// Writes the game's data folder and stored resources into the program folder
// given on the command line; steps named after it run alone (the desktop
// icons are written only when asked for, into a folder of their own).
#include "generator.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace datagen {
std::vector<Registered>& registry() {
    static std::vector<Registered> steps;
    return steps;
}
} // namespace datagen

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: datagen <program folder> [step name ...]\n");
        return 2;
    }
    std::string out = argv[1];
    if (out.back() != '/') out += '/';
    auto steps = datagen::registry();
    std::sort(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.name < b.name; });
    try {
        for (auto& s : steps) {
            bool wanted = argc == 2 && !s.onRequest;
            for (int i = 2; i < argc; ++i) wanted = wanted || s.name == argv[i];
            if (wanted) s.step(out);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
