// Placeholder until the program start lands.
#include "frontend/program_start.h"

namespace frontend {
void predspustmenutimer(TForm1&, int) {}
} // namespace frontend
