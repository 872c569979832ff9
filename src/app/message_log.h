#pragma once
// Posting into the message log. Every routine that speaks to the player posts
// into the one pending line in one of three forms; within a tick the last post
// wins. The reports shift the pending line into the shown lines once a tick.
#include <string_view>
class TForm1;

namespace app {

// Full form: posts unless one of the three shown lines already carries the
// text. Returns whether the pending line was set (posters that set a
// once-flag do so only then). Taking a view keeps a repeated post of a shown
// line free of allocation; it runs every tick while its condition holds.
bool postmessage(TForm1& f, std::string_view text);
// Line-1 form: posts unless the newest shown line carries the text.
bool postmessageline1(TForm1& f, std::string_view text);
// Unconditional form.
void postmessagealways(TForm1& f, std::string_view text);
// Empties the pending line and the shown lines (battle set-up); the line
// timers and the once-flags are kept on purpose.
void clearmessages(TForm1& f);

} // namespace app
