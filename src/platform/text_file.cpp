/*
 * Reads a text held wholly in memory, one value per line, and collects output lines until close()
 * writes them in one go. The number readers take a token, parse it strictly and raise an error
 * that quotes it with its file and line; whole lines are returned unparsed. All reads share one
 * position and one line counter, so numbers and texts can be mixed freely but must be asked for in
 * file order.
 */
#include "platform/text_file.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

#include <charconv>
#include <limits>

namespace plat {

TextReader::TextReader(const std::string& path) : path_(path), data_(ReadFile(path)) {}

TextReader TextReader::fromString(std::string content, std::string name) {
    TextReader r;
    r.path_ = std::move(name);
    r.data_ = std::move(content);
    return r;
}

// Takes CR LF, a lone CR or a lone LF as one line end. The counter also advances when the data
// ends without one.
void TextReader::skipRestOfLine() {
    while (pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    ++curLine_;
}

std::string TextReader::token() {
    // Blanks, tabs, line ends and other control characters before a number are passed over.
    while (pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) <= ' ') {
        // A CR followed by LF is not counted here, because the LF is counted on the next pass;
        // each line end therefore counts once.
        if (data_[pos_] == '\n' || (data_[pos_] == '\r' && (pos_ + 1 >= data_.size() || data_[pos_ + 1] != '\n')))
            ++curLine_;
        ++pos_;
    }
    // Noted before skipRestOfLine() moves on, so messages name the line the token stands on.
    valueLine_ = curLine_;
    // An empty token can only mean the end of the data, and the number readers rely on that to
    // return 0.
    if (pos_ >= data_.size()) return {};
    const size_t start = pos_;
    while (pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) > ' ') ++pos_;
    std::string t = data_.substr(start, pos_ - start);
    // Anything after the number is dropped: "12 ships" reads as 12, and the next read starts on
    // the following line.
    skipRestOfLine();
    return t;
}

int32_t TextReader::readInt() {
    const std::string t = token();
    if (t.empty()) return 0; // end of file
    int32_t v = 0;
    if (!ParseInt(t, v))
        throw GameError(ErrorKind::InvalidNumber, QuoteToken(t) + " is not a valid integer value (" + path_ +
                                                      ", line " + std::to_string(valueLine_) + ")");
    return v;
}

long double TextReader::readReal() {
    const std::string t = token();
    if (t.empty()) return 0;
    long double v = 0;
    if (!ParseReal(t, v))
        throw GameError(ErrorKind::InvalidNumber, QuoteToken(t) + " is not a valid floating point value (" + path_ +
                                                      ", line " + std::to_string(valueLine_) + ")");
    return v;
}

std::string TextReader::readLine() {
    valueLine_ = curLine_;
    if (pos_ >= data_.size()) return {};
    const size_t start = pos_;
    while (pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n') ++pos_;
    std::string line = data_.substr(start, pos_ - start);
    skipRestOfLine();
    return line;
}

void TextReader::skipLine() {
    valueLine_ = curLine_;
    if (pos_ < data_.size()) skipRestOfLine();
}

std::string QuoteToken(const std::string& token) {
    // Counted in characters of UTF-8 text: a cut never splits one.
    size_t chars = 0, i = 0;
    for (; i < token.size(); ++i) {
        // UTF-8 continuation bytes (10xxxxxx) belong to the character already counted, so the loop
        // stops only where a new character starts.
        if ((static_cast<unsigned char>(token[i]) & 0xC0) == 0x80) continue;
        if (chars == kMaxQuotedChars) break;
        ++chars;
    }
    if (i >= token.size()) return "'" + token + "'";
    return "'" + token.substr(0, i) + "...'";
}

void TextWriter::writeLine(int64_t v) { writeLine(IntToStr(v)); }

void TextWriter::close() {
    if (closed_) return;
    // Set before the write, so a repeated close() does not write again.
    closed_ = true;
    WriteFileSafely(path_, data_, access_);
}

bool ParseInt(const std::string& s, int32_t& out) {
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i >= s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        // Allows one more than the maximum because the sign is applied later: -2147483648 passes
        // here, and line by line v stays small enough that the next multiplication cannot overflow
        // 64 bits.
        if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (neg) v = -v;
    // Now refuses 2147483648 without a minus sign. On failure out keeps its old value.
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ParseReal(const std::string& s, long double& out) {
    // Decimal only: optional sign, digits with an optional fraction, optional exponent.
    size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    // "5." and ".5" are accepted, a lone "." or sign is not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t ed = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++ed;
        if (ed == 0) return false;
    }
    // This check of the form also keeps out "inf" and "nan", which from_chars would accept.
    if (i != s.size()) return false;
    // from_chars takes a minus sign but no plus sign, so a plus is stepped over.
    const char* b = s.data() + (s[0] == '+' ? 1 : 0);
    long double v = 0;
    const auto r = std::from_chars(b, s.data() + s.size(), v);
    // A well-formed number outside the range of long double fails here.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

} // namespace plat
