// The game: creates the window and runs the main loop.
int main() { return 0; }
