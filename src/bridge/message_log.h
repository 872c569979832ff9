#pragma once
// Posting into the message log. Every routine that speaks to the player posts
// into the one pending line in one of three forms; within a tick the last post
// wins. The reports shift the pending line into the shown lines once a tick.
#include <string>
class TForm1;

namespace bridge {

// Full form: posts unless one of the three shown lines already carries the
// text. Returns whether the pending line was set (posters that set a
// once-flag do so only then).
bool postmessage(TForm1& f, const std::string& text);
// Line-1 form: posts unless the newest shown line carries the text.
bool postmessageline1(TForm1& f, const std::string& text);
// Unconditional form.
void postmessagealways(TForm1& f, const std::string& text);
// Empties the pending line and the shown lines (battle set-up); the line
// timers and the once-flags are kept on purpose.
void clearmessages(TForm1& f);

} // namespace bridge
