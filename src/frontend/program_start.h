#pragma once
// Program start and the one entry into the front end. predspustmenutimer
// unloads what a battle left, loads the pictures the front end draws (at the
// first start also those every battle uses), sets the display, resets the
// set-up selection and switches the front-end timer on as its last step.
#include <string>

class TForm1;

namespace frontend {

// flag 0 at program start, 1 on the return from a battle. A missing picture
// or file stops the program with a clear message instead of leaving it
// without a running timer.
void predspustmenutimer(TForm1& f, int flag);

// Shows a message that the game cannot go on, waits a moment and ends the
// program (the message also goes to standard error).
void fatalstop(TForm1& f, const std::string& message);

} // namespace frontend
