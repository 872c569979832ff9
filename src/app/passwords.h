#pragma once
// Password hashing for profiles and creator accounts: Argon2id strings with a
// salt from the system and the interactive work limits. A hash string starts
// with "$argon2id$", so it never reads as a decimal number.
//
// A stored string names its own cost, and a planted one could ask for any
// amount of memory or time; strings beyond the limits below are never
// verified.
#include <cstdint>
#include <string>

namespace app {

inline constexpr uint64_t kMaxHashMemoryKiB = 256 * 1024; // 256 MiB
inline constexpr uint64_t kMaxHashPasses = 10;

// Raises plat::GameError when the hashing library cannot start or run.
std::string hashpassword(const std::string& password);
// True when password matches the stored hash string; false for a string that
// is no hash of this kind or whose cost is beyond the limits.
bool verifypassword(const std::string& password, const std::string& hash);
// Whether a text has the form of a stored hash (used to tell damaged lines).
bool lookslikehash(const std::string& text);
// Why a hash string cannot be verified ("" when it can): not of the form
// $argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<digest>, or a cost
// beyond the limits.
std::string hashproblem(const std::string& hash);
// Whether a verifiable hash was made with other limits than hashpassword's.
bool needsrehash(const std::string& hash);

} // namespace app
