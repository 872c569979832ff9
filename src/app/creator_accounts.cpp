// Reading the creator accounts of the installation.
#include "app/creator_accounts.h"

#include "app/form.h"
#include "app/passwords.h"
#include "app/user_name.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/utf8.h"

#include <cstdio>

namespace app {

// The list is emptied before the file is looked for, so a repeated call replaces the accounts and
// a missing file leaves none. Accepted accounts keep their file order, which decides the index
// creatorbyname returns.
void loadcreatoraccounts(TForm1& f) {
    f.front.creatoraccounts.clear();
    const std::string path = plat::ProgramPath(kCreatorsFile);
    if (!plat::FileExists(path)) return;
    const std::string text = plat::ReadFile(path);
    size_t start = 0;
    int lineno = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // For a last line without a newline, end is text.size(), so start moves past it and the
        // loop ends.
        start = end + 1;
        // Blank and comment lines count too, so the reported number matches the file.
        ++lineno;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        const std::string name = tab == std::string::npos ? line : line.substr(0, tab);
        // Without a tab the hash stays empty and fails lookslikehash below.
        const std::string hash = tab == std::string::npos ? "" : line.substr(tab + 1);
        std::string why;
        if (!plat::Utf8Length(name))
            why = "the user name is not valid UTF-8 text";
        else if (!isvalidusername(name))
            why = "not \"name<TAB>hash\" with a user name of at most 20 characters";
        else if (!lookslikehash(hash))
            why = "not \"name<TAB>hash\"";
        else
            why = hashproblem(hash);
        // hashproblem returns an empty text for a usable hash, so an empty why means the line is
        // accepted.
        if (!why.empty()) {
            std::fprintf(stderr, "Helix Reach: %s, line %d: %s, skipped\n", path.c_str(), lineno,
                         why.c_str());
            continue;
        }
        f.front.creatoraccounts.push_back({name, hash});
    }
}

int creatorbyname(const TForm1& f, const std::string& username) {
    const std::string wanted = plat::UpperCase(username);
    // The first match wins, so a later duplicate name is never returned.
    for (size_t i = 0; i < f.front.creatoraccounts.size(); ++i)
        if (plat::UpperCase(f.front.creatoraccounts[i].name) == wanted) return static_cast<int>(i) + 1;
    return 0;
}

// Compares with 1, the index creatorbyname gives the first entry.
bool firstcreatorsession(const TForm1& f) {
    return f.front.creatorsession == 1;
}

} // namespace app
