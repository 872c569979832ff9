// The three posting forms of the message log.
#include "app/message_log.h"

#include "app/form.h"

#include <string>

namespace app {

// The pending line is not compared, so posting the same text twice before it is shown returns true
// both times.
bool postmessage(TForm1& f, std::string_view text) {
    auto& b = f.bridge;
    for (int i = 1; i <= 3; ++i)
        if (b.messagelines[i] == text) return false;
    b.nextmessage = text;
    return true;
}

bool postmessageline1(TForm1& f, std::string_view text) {
    auto& b = f.bridge;
    if (b.messagelines[1] == text) return false;
    b.nextmessage = text;
    return true;
}

void postmessagealways(TForm1& f, std::string_view text) {
    f.bridge.nextmessage = text;
}

void clearmessages(TForm1& f) {
    auto& b = f.bridge;
    b.nextmessage.clear();
    for (auto& line : b.messagelines) line.clear();
}

} // namespace app
