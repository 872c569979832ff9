// Placeholder until the battle tick lands.
#include "app/form.h"

void TForm1::TimerTimer() {}
