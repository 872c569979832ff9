#pragma once
// The files the kill test's writer replaces over and over: a profile, a
// per-user file, the last-user file and a scenario, each in two versions of
// different lengths, so that any torn or mixed file differs from both.
#include <array>
#include <string>

namespace hxtest {

struct WrittenFile {
    const char* path; // relative to the program folder
    std::string versions[2];
};

inline std::string padded(std::string head, int lines) {
    for (int i = 1; i <= lines; ++i) head += "line " + std::to_string(i) + " of the briefing\r\n";
    return head + "#\r\n";
}

inline const std::array<WrittenFile, 4>& writtenfiles() {
    static const std::array<WrittenFile, 4> files = {{
        {"data/profiles/kilo.dat",
         {"kilo\r\n\r\n",
          "kilo\r\n$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaGhhc2g\r\n"}},
        {"data/settings/kiloprestige.dat", {"12000\r\n485\r\n", "1234567\r\n90210\r\n"}},
        {"data/profiles/last.dt", {"kilo\r\n0\r\n", "kilo\r\n1\r\n"}},
        {"data/scenarios/kill.dat",
         {padded("1\r\n1\r\n0\r\n21\r\n", 3), padded("2\r\n1\r\n1\r\n21\r\n21\r\n", 150)}},
    }};
    return files;
}

} // namespace hxtest
