// helixreach-creatorhash: prints the creators.cfg line ("name<TAB>hash") of a
// creator account. Accounts are a setting of the installation, so an
// administrator makes them here, never in the game:
//   helixreach-creatorhash NAME   (asks for the password, or reads one line of stdin)
// The password is never taken from the command line, where other users of the
// machine could read it. Standard output is meant to be appended to the
// creators file, so anything but an account line (help, a mistyped option)
// goes to standard error and ends with a failing exit, asking no password.
#include "app/passwords.h"
#include "app/user_name.h"
#include "platform/numbers.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {
int usage() {
    std::fprintf(stderr, "usage: helixreach-creatorhash NAME   (the password is read from standard input)\n"
                         "prints the creators.cfg line of the account NAME\n");
    return 2;
}

std::string readpassword() {
    const bool tty = ::isatty(STDIN_FILENO) == 1;
    termios old{};
    if (tty) {
        std::fprintf(stderr, "Password: ");
        ::tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string password;
    std::getline(std::cin, password);
    if (tty) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fprintf(stderr, "\n");
    }
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return password;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return usage();
    const std::string name = argv[1];
    if (name == "--help" || name == "-h") return usage();
    // Any other option is a mistake too, never a name to make an account for.
    if (!name.empty() && name.front() == '-') {
        std::fprintf(stderr, "helixreach-creatorhash: unknown option \"%s\" (a name cannot start with \"-\")\n",
                     name.c_str());
        return usage();
    }
    if (!app::isvalidusername(name)) {
        std::fprintf(stderr, "helixreach-creatorhash: \"%s\" cannot serve as a user name\n", name.c_str());
        return 2;
    }
    // The game's password box turns every typed letter to lower case, so the
    // account must hold the password as the player can type it.
    const std::string typed = readpassword();
    const std::string password = plat::LowerCase(typed);
    if (password != typed)
        std::fprintf(stderr, "helixreach-creatorhash: letters taken in lower case, as the game types them\n");
    std::string hash;
    try {
        hash = app::hashpassword(password);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "helixreach-creatorhash: %s\n", e.what());
        return 1;
    }
    std::printf("%s\t%s\n", name.c_str(), hash.c_str());
    return 0;
}
