#pragma once
// Weapon readiness markers on the player's wireframe: one marker per beam
// emitter, torpedo slot and pulse gun slot, coloured by how far the weapon
// has recharged, bright green when it could engage the target at once, red
// or black when damaged. The shapes come from the marker geometry tables.
class TForm1;
namespace battle {
class Tlod;
}

namespace bridge {

struct PanelPlace;
// The panel origin and the panel's displacement from its 800 x 600 place,
// which moves the tables' screen rows.
PanelPlace panelplace(TForm1& f);

// Target bearing of ship's target relative to ship's heading, a real number
// in [0, 256) (0 when the two stand at the same point), and the distance.
double markerbearing(TForm1& f, const battle::Tlod& ship, double* distance = nullptr);
// Whether the bearing b lies in the arc of launcher or bank k (1..4); the
// boundaries belong to no launcher.
bool inlauncherarc(int k, double b);

// Sets the pen for every marker of the player's ship and draws it.
void weaponmarkers(TForm1& f, battle::Tlod& ship);

// Draw one marker with the current pen and brush, from the tables.
void vykreslipaprsek(TForm1& f, const battle::Tlod& ship, int e);
void vykreslitorpedomety(TForm1& f, const battle::Tlod& ship, int k, int t, int s);
void vykreslipulznidela(TForm1& f, const battle::Tlod& ship, int k, int t, int s);

} // namespace bridge
