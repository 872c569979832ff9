#pragma once
// Creator accounts: a setting of the installation, read from the file
// "creators.cfg" in the game data folder, one "name<TAB>hash" per line (the
// hash as helixreach-creatorhash prints it). Nothing is built in; a missing file is an
// empty list. A creator account logs in with a fixed career and has no
// profile; its name is reserved, so no profile can take it.
#include <string>

class TForm1;

namespace app {

inline constexpr const char* kCreatorsFile = "creators.cfg";

// Reads the accounts into f.front.creatoraccounts; a malformed line is
// skipped with a message on standard error.
void loadcreatoraccounts(TForm1& f);
// 1-based index of the first account whose name equals the user name in
// upper case (a..z), 0 when none: such a name belongs to a creator.
int creatorbyname(const TForm1& f, const std::string& username);
// Whether the logged-in session is that of the first creator account (the
// battle then shows its frame rate).
bool firstcreatorsession(const TForm1& f);

} // namespace app
