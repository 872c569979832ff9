#pragma once
// The ship definition reader: fills a ship from data\game\<group>\<stem>.dat,
// one value per line, and picks the ship's name from the ten at the end.
#include <string>
class TForm1;

namespace battle {

class Tlod;

// Reads program folder + "data\game\" + name + ".dat" into ship, where name is
// "<group>\<stem>". Uses f.battle.shipcounter and f.battle.nameoffset for the
// name choice. Raises plat::GameError (naming the file and line) when the
// file is missing, a number is malformed, or a count lies outside the ship
// model (more than 12 guns or tubes, 5 slots, 20 emitters; warhead outside
// 1..2, race outside 1..6, an emitter's arc outside 1..26).
void nactilod(TForm1& f, Tlod& ship, const std::string& name);

} // namespace battle
