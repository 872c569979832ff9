#pragma once
// Password hashing for profiles and creator accounts: Argon2id strings with a
// salt from the system and the interactive work limits. A hash string starts
// with "$argon2id$", so it never reads as a decimal number.
#include <string>

namespace frontend {

// Raises plat::GameError when the hashing library cannot start or run.
std::string hashpassword(const std::string& password);
// True when password matches the stored hash string; false for a string that
// is no hash of this kind.
bool verifypassword(const std::string& password, const std::string& hash);
// Whether a text has the form of a stored hash (used to tell damaged lines).
bool lookslikehash(const std::string& text);

} // namespace frontend
