#pragma once
// The front-end tick (TForm1::menutimerTimer) runs the blocks of the four
// screens in the fixed order credits, intro, login, set-up: a block that
// selects a later screen hands over within the same tick, one that selects
// an earlier screen takes effect at the next tick. The mouse and key handlers
// of the drawing surface and the login boxes are defined beside it.
