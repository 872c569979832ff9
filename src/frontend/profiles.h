#pragma once
// Profiles in data\profiles\: the profile file of each user (line 1 the name
// as typed at creation, line 2 the password part), the list of profiles built
// at program start, the lookup of a user's profile and the last-user file.
//
// Line 2 is empty for a profile without password, else an Argon2id hash.
// Profiles written before passwords were hashed hold one number per character
// from line 2 on; they are still read, and rewritten as a hash after the
// first successful login.
#include <cstdint>
#include <string>

class TForm1;

namespace frontend {

// The older per-character form: code = char * multiplier + addend.
inline constexpr int32_t kPasswordCodeMultiplier = 7;
inline constexpr int32_t kPasswordCodeAddend = 131;
inline constexpr int kMaxPasswordCodes = 30;
// Profiles beyond this size are not listed and are refused as damaged.
inline constexpr uint64_t kMaxProfileBytes = 50000;

struct Profile {
    enum class Form { NoPassword, Hashed, PerCharacter };
    std::string file; // file name in data\profiles\ as spelled on disk, with ".dat"
    std::string name; // line 1
    Form form = Form::NoPassword;
    std::string hash;     // Hashed
    std::string password; // PerCharacter, decoded
    // The user name the per-user files use: the file name without ".dat".
    std::string stem() const { return file.substr(0, file.size() - 4); }
};

// Reads a profile file. Fills f.front.passwordcodes, passwordchars and
// profilepassword for the per-character form. Raises plat::GameError (InOut
// when it cannot be read, InvalidNumber for a damaged profile: a code line
// that is no number, a code outside 0..255, more than 30 codes, an unknown
// password line or an oversized file).
Profile readprofile(TForm1& f, const std::string& file);
// Whether a typed password opens the profile (exact, case-sensitive).
bool profileaccepts(const Profile& p, const std::string& password);
// Writes data\profiles\<file>: the name and the hash of the password (an
// empty line when the password is empty).
void writeprofile(const std::string& file, const std::string& name, const std::string& password);
// One line of the per-character form for a character (to write test fixtures).
int32_t encodepasswordchar(unsigned char c);

// Lists data\profiles\*.dat into profilefiles/profilecount: at most 50 names
// of at most 20 characters, files above 50,000 bytes skipped.
void buildprofilelist(TForm1& f);
// The file name of the profile of a user name, matched without regard to the
// case of a..z: first in the list, then by looking in the folder itself (so
// profiles the list cannot hold are found too). Empty when there is none.
std::string findprofile(TForm1& f, const std::string& username);

// Last-user file data\profiles\last.dt: line 1 the user name, line 2 the
// credits' author order. A missing file or line reads as empty / 0.
struct LastUser {
    std::string name;
    uint8_t authororder = 0;
};
LastUser readlastuser();
void writelastuser(const std::string& name, uint8_t authororder);
// Line 1 only, so that the next run reads the order as 0.
void writelastuser(const std::string& name);

} // namespace frontend
