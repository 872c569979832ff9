// Password hashing through libsodium.
#include "app/passwords.h"

#include "platform/errors.h"

#include <sodium.h>

namespace frontend {

namespace {
void startsodium() {
    // sodium_init is safe to call again; it returns 1 once already started.
    if (sodium_init() < 0) throw plat::GameError(plat::ErrorKind::InOut, "The password library cannot start");
}
} // namespace

std::string hashpassword(const std::string& password) {
    startsodium();
    char out[crypto_pwhash_STRBYTES];
    // The algorithm is named rather than left to the library's default, which
    // differs between library versions: the readers accept only Argon2id.
    if (crypto_pwhash_str_alg(out, password.data(), password.size(),
                              crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw plat::GameError(plat::ErrorKind::InOut, "Not enough memory to hash a password");
    return out;
}

bool verifypassword(const std::string& password, const std::string& hash) {
    startsodium();
    if (!lookslikehash(hash) || hash.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool lookslikehash(const std::string& text) {
    return text.rfind("$argon2id$", 0) == 0;
}

} // namespace frontend
