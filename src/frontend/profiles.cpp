// Profile files, the profile list and the last-user file.
#include "frontend/profiles.h"

#include "app/form.h"
#include "app/passwords.h"
#include "app/user_name.h"
#include "platform/edit_box.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text_file.h"

#include <cmath>
#include <vector>

namespace frontend {

namespace {
const char* kProfileFolder = "data\\profiles\\";

std::vector<std::string> splitlines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

// A number line as the game's text reader takes it: the first word of the line.
bool linenumber(const std::string& line, int32_t& out) {
    const std::string t = trimmed(line);
    const size_t end = t.find_first_of(" \t");
    return plat::ParseInt(t.substr(0, end), out);
}

[[noreturn]] void damaged(const std::string& file, const std::string& why) {
    throw plat::GameError(plat::ErrorKind::InvalidNumber, "Profile " + file + " is damaged: " + why);
}
} // namespace

int32_t encodepasswordchar(unsigned char c) {
    return c * kPasswordCodeMultiplier + kPasswordCodeAddend;
}

Profile readprofile(TForm1& f, const std::string& file) {
    const std::string path = plat::ProgramPath(kProfileFolder + file);
    // Existing but unreadable is damaged, never a new user: that would
    // rewrite the user's files. The size is checked before anything is read.
    std::string text;
    try {
        text = plat::ReadFile(path, kMaxProfileBytes);
    } catch (const plat::GameError& e) {
        damaged(file, e.what());
    }
    const std::vector<std::string> lines = splitlines(text);
    Profile p;
    p.file = file;
    p.name = lines.empty() ? "" : lines[0];
    f.front.profilepassword.clear();
    const std::string second = lines.size() > 1 ? trimmed(lines[1]) : "";
    if (second.empty()) return p; // no password in either form

    int32_t code = 0;
    if (!linenumber(second, code)) {
        if (!app::lookslikehash(second)) damaged(file, "line 2 is neither a password hash nor a number");
        if (const std::string why = app::hashproblem(second); !why.empty()) damaged(file, why);
        p.form = Profile::Form::Hashed;
        p.hash = second;
        return p;
    }
    // The per-character form: every further line is one code; empty lines
    // between them are skipped as the number reader does.
    p.form = Profile::Form::PerCharacter;
    int count = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (trimmed(lines[i]).empty()) continue;
        if (!linenumber(lines[i], code)) damaged(file, "line " + std::to_string(i + 1) + " is not a number");
        if (++count > kMaxPasswordCodes) damaged(file, "it holds more than 30 password lines");
        const long double decoded =
            std::round((static_cast<long double>(code) - kPasswordCodeAddend) / kPasswordCodeMultiplier);
        if (decoded < 0 || decoded > 255)
            damaged(file, "line " + std::to_string(i + 1) + " holds no character code");
        f.front.passwordcodes[count] = code;
        f.front.passwordchars[count] = std::string(1, static_cast<char>(static_cast<int>(decoded)));
        p.password += f.front.passwordchars[count];
    }
    f.front.profilepassword = p.password;
    return p;
}

bool profileaccepts(const Profile& p, const std::string& password) {
    switch (p.form) {
    case Profile::Form::NoPassword:
        return password.empty();
    case Profile::Form::PerCharacter:
        return password == p.password;
    case Profile::Form::Hashed:
        return app::verifypassword(password, p.hash);
    }
    return false;
}

void writeprofile(const std::string& file, const std::string& name, const std::string& password) {
    plat::TextWriter out(plat::ProgramPath(kProfileFolder + file), plat::FileAccess::OwnerOnly);
    out.writeLine(name);
    out.writeLine(password.empty() ? std::string() : app::hashpassword(password));
    out.close();
}

void buildprofilelist(TForm1& f) {
    f.front.profilecount = 0;
    for (const auto& e : plat::ScanDirectory(plat::ProgramPath("data\\profiles"), ".dat")) {
        if (f.front.profilecount >= 50) break;
        if (e.directory || e.size > kMaxProfileBytes) continue;
        if (plat::DecodeUtf8(e.name).size() > 20) continue;
        f.front.profilefiles[++f.front.profilecount] = e.name;
    }
}

std::string findprofile(TForm1& f, const std::string& username) {
    const std::string wanted = plat::UpperCase(username + ".dat");
    for (int i = 1; i <= f.front.profilecount; ++i)
        if (plat::UpperCase(f.front.profilefiles[i]) == wanted) return f.front.profilefiles[i];
    // Not listed: more than 50 profiles, a long name, a file made since, or
    // an entry that is no file (the login refuses that one as damaged).
    for (const auto& e : plat::ScanDirectory(plat::ProgramPath("data\\profiles"), ".dat"))
        if (plat::UpperCase(e.name) == wanted) return e.name;
    return {};
}

LastUser readlastuser() {
    LastUser u;
    const std::string path = plat::ProgramPath("data\\profiles\\last.dt");
    if (!plat::FileExists(path)) return u;
    const std::vector<std::string> lines = splitlines(plat::ReadFile(path));
    // A name the login would refuse (too long, not a file name) leaves the
    // box empty.
    if (!lines.empty() && app::isvalidusername(lines[0])) u.name = lines[0];
    int32_t order = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (trimmed(lines[i]).empty()) continue;
        if (linenumber(lines[i], order)) u.authororder = order != 0 ? 1 : 0;
        break;
    }
    return u;
}

void writelastuser(const std::string& name, uint8_t authororder) {
    plat::TextWriter out(plat::ProgramPath("data\\profiles\\last.dt"));
    out.writeLine(name);
    out.writeLine(static_cast<int64_t>(authororder));
    out.close();
}

void writelastuser(const std::string& name) {
    plat::TextWriter out(plat::ProgramPath("data\\profiles\\last.dt"));
    out.writeLine(name);
    out.close();
}

} // namespace frontend
