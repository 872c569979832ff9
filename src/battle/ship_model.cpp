// Creation of a ship: all zero, then the four values given.
#include "battle/ship_model.h"

namespace battle {

std::unique_ptr<Tlod> Tlod::Create(uint8_t heading, uint8_t visibility, double x, double y) {
    auto ship = std::make_unique<Tlod>();
    ship->uhel = heading;
    ship->smer = heading;
    ship->visibility = visibility;
    ship->x = x;
    ship->y = y;
    return ship;
}

} // namespace battle
