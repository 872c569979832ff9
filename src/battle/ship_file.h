#pragma once
// The ship definition reader: fills a ship from data\game\<group>\<stem>.dat,
// one value per line, and picks the ship's name from the ten at the end.
#include <string>
class TForm1;

namespace battle {

class Tlod;

// The line of the last value a text holds (a line with anything but blanks
// and control characters), counting line ends as the text reader does
// ("\r\n", "\r" or "\n"); 0 when it holds none.
int lastvalueline(const std::string& text);

// Why a shield arc, hull, armour or price value read from a ship file cannot
// stand ("<what> <value> outside 0..kMaxStrength."), or "" when it lies in
// range. Shared by the ship reader and the price reader.
std::string strengthproblem(const char* what, double v);

// Reads program folder + "data\game\" + name + ".dat" into ship, where name is
// "<group>\<stem>". Uses f.battle.shipcounter and f.battle.nameoffset for the
// name choice. Raises plat::GameError (naming the file and line) when the
// file is missing, a number is malformed, the file ends before its last
// number (line 504; the class and name lines may be missing), or a value lies
// outside the ship model (more than 12 guns or tubes, 5 slots, 20 emitters;
// warhead outside 1..2, race outside 1..6, a counted emitter's arc outside
// 1..26 or its strength below 1; a shield arc, the hull or the armour
// outside 0..kMaxStrength).
void nactilod(TForm1& f, Tlod& ship, const std::string& name);

} // namespace battle
