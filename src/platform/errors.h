#pragma once
// The one exception family of the platform layer. Every timer and input event
// is dispatched inside a handler that catches these (see Application): the
// event stops where it failed, keeps what it did, and the message is shown.
#include <stdexcept>
#include <string>

namespace plat {

enum class ErrorKind {
    InOut,          // file missing, unreadable, unwritable
    InvalidNumber,  // text where a number was expected
    IntConversion,  // a value out of integer range, NaN or infinity rounded
    Picture,        // a picture that cannot be decoded
    SoundName,      // no sound of that name
    ListIndex,      // image list item or pattern out of range
    FloatingPoint,  // invalid floating-point operation
    Display,        // display mode cannot be set
};

class GameError : public std::runtime_error {
public:
    GameError(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    ErrorKind kind() const { return kind_; }

private:
    ErrorKind kind_;
};

} // namespace plat
