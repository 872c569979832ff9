#pragma once
// Registry of data generators. Each generator file registers its steps with a
// static Register object; main runs them in name order so the output is the
// same whatever order the linker put the files in.
#include <functional>
#include <string>
#include <vector>

namespace datagen {

// out is the program folder (ends with '/'); a step writes below out + "data/"
// or out + "resources/".
using Step = std::function<void(const std::string& out)>;

struct Registered {
    std::string name;
    Step step;
    bool onRequest = false; // writes outside the program folder: runs only when named
};

std::vector<Registered>& registry();

struct Register {
    Register(std::string name, Step step) { registry().push_back({std::move(name), std::move(step)}); }
    struct OnRequest {};
    Register(std::string name, Step step, OnRequest) {
        registry().push_back({std::move(name), std::move(step), true});
    }
};

} // namespace datagen
