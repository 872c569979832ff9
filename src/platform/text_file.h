#pragma once
// Text files as the game reads and writes them: one value per line, CR LF.
//
// Reading numbers: blanks and line ends before a number are skipped; the
// number ends at the first blank or control character and the rest of its line
// is skipped; a letter glued to a number makes it no number
// (ErrorKind::InvalidNumber). At the end of the file a number reads as 0 and a
// text as empty, without error. A text takes the whole current line.
#include "platform/files.h"

#include <cstdint>
#include <string>

namespace plat {

class TextReader {
public:
    // Opens the file (case-blind path); raises ErrorKind::InOut when it cannot.
    explicit TextReader(const std::string& path);
    // Reads from a string (tests, in-memory data).
    static TextReader fromString(std::string content, std::string name = "<text>");

    int32_t readInt();
    long double readReal();
    std::string readLine();
    void skipLine();
    bool eof() const { return pos_ >= data_.size(); }

    // 1-based line of the last value read (for messages).
    int line() const { return valueLine_; }
    const std::string& path() const { return path_; }

private:
    TextReader() = default;
    std::string token(); // skips blanks and line ends, returns the token, skips the rest of the line
    void skipRestOfLine();
    std::string path_;
    std::string data_;
    size_t pos_ = 0;
    int curLine_ = 1;
    int valueLine_ = 0;
};

// Collects lines and writes them with a safe replace on close(). A writer
// destroyed without close() writes nothing.
class TextWriter {
public:
    explicit TextWriter(std::string path, FileAccess access = FileAccess::Shared)
        : path_(std::move(path)), access_(access) {}
    void writeLine(const std::string& s) { data_ += s, data_ += "\r\n"; }
    void writeLine(int64_t v);
    void close(); // raises ErrorKind::InOut when the file cannot be written
    const std::string& path() const { return path_; }

private:
    std::string path_;
    FileAccess access_;
    std::string data_;
    bool closed_ = false;
};

// A bad token as messages quote it: in single quotes, cut after 80
// characters (marked "..."), so a huge line still gives a short message.
inline constexpr size_t kMaxQuotedChars = 80;
std::string QuoteToken(const std::string& token);

// Number text parsing with the same rules (whole string must be the number).
bool ParseInt(const std::string& s, int32_t& out);
bool ParseReal(const std::string& s, long double& out);

} // namespace plat
