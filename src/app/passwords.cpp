// Password hashing through libsodium.
#include "app/passwords.h"

#include "platform/errors.h"

#include <sodium.h>

#include <string_view>

namespace app {

namespace {
void startsodium() {
    // sodium_init is safe to call again; it returns 1 once already started.
    if (sodium_init() < 0) throw plat::GameError(plat::ErrorKind::InOut, "The password library cannot start");
}

// Reads "<key>=<decimal>" at the front of s; values past 2^40 stay at that,
// which is beyond every limit anyway.
bool parameter(std::string_view& s, char key, uint64_t& out) {
    if (s.size() < 3 || s[0] != key || s[1] != '=') return false;
    size_t i = 2;
    out = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        if (out < (uint64_t{1} << 40)) out = out * 10 + static_cast<uint64_t>(s[i] - '0');
        ++i;
    }
    if (i == 2) return false;
    s.remove_prefix(i);
    return true;
}

bool base64part(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
              c == '/'))
            return false;
    return true;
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

std::string hashproblem(const std::string& hash) {
    const std::string notahash = "the password line is not a password hash of a known form";
    if (hash.size() >= crypto_pwhash_STRBYTES) return notahash;
    std::string_view s(hash);
    constexpr std::string_view head = "$argon2id$v=19$";
    if (s.substr(0, head.size()) != head) return notahash;
    s.remove_prefix(head.size());
    uint64_t m = 0, t = 0, p = 0;
    if (!parameter(s, 'm', m) || s.empty() || s[0] != ',') return notahash;
    s.remove_prefix(1);
    if (!parameter(s, 't', t) || s.empty() || s[0] != ',') return notahash;
    s.remove_prefix(1);
    if (!parameter(s, 'p', p) || s.empty() || s[0] != '$') return notahash;
    s.remove_prefix(1);
    const size_t dollar = s.find('$');
    if (dollar == std::string_view::npos || !base64part(s.substr(0, dollar)) ||
        !base64part(s.substr(dollar + 1)))
        return notahash;
    // Argon2's own rules: at least one pass and lane, 8 KiB of memory a lane.
    if (t < 1 || p < 1 || m < 8 * p) return notahash;
    if (m > kMaxHashMemoryKiB)
        return "the password hash asks for " + std::to_string(m) + " KiB of memory, more than the " +
               std::to_string(kMaxHashMemoryKiB) + " KiB allowed";
    if (t > kMaxHashPasses)
        return "the password hash asks for " + std::to_string(t) + " passes, more than the " +
               std::to_string(kMaxHashPasses) + " allowed";
    return {};
}

bool verifypassword(const std::string& password, const std::string& hash) {
    startsodium();
    if (!hashproblem(hash).empty()) return false;
    return crypto_pwhash_argon2id_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool needsrehash(const std::string& hash) {
    startsodium();
    if (!hashproblem(hash).empty()) return false;
    return crypto_pwhash_argon2id_str_needs_rehash(hash.c_str(), crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                                   crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE) != 0;
}

bool lookslikehash(const std::string& text) {
    return text.rfind("$argon2id$", 0) == 0;
}

} // namespace app
