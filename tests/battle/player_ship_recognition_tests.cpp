// The player's ship is ship 1 wherever the rules single it out: its
// out-of-range messages, its shot statistics, its breach and repair messages,
// its bioship staying out of the computer's discharge run, and its tractor
// reports. A computer ship standing at the player's x is never taken for it.
#include "battle_fixture.h"

#include "battle/beams.h"
#include "battle/bioship.h"
#include "battle/damage.h"
#include "battle/pulse_guns.h"
#include "battle/torpedoes.h"
#include "battle/weapon_rules.h"
#include "bridge/reports.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using hxbattle::BattleFixture;
using hxbattle::ShipFile;

namespace {

// Ships 1 and 2 are own ships, ship 3 the enemy every shooter aims at.
struct Recognition {
    BattleFixture fx;
    Recognition() { fx.startPlain({0, 0}, {1}); }
    battle::Tlod& ship(int i) { return fx.ship(i); }
    battle::Tlod& player() { return fx.ship(1); }
    // Ship 3 at (dx, 0) from ship s, in plain sight.
    void enemyfrom(int s, double dx) {
        ship(3).x = ship(s).x + dx;
        ship(3).y = ship(s).y;
        ship(3).visibility = 255;
    }
    const std::string& pending() { return fx.f().bridge.nextmessage; }
};

enum class Who { PlayerAtCentre, PlayerOffCentre, ComputerAtPlayersX };

struct Place {
    const char* name;
    // Acts as ship s; returns whether the effect kept for the player showed.
    std::function<bool(Recognition&, int s)> act;
    // The bioship's rule singles out the computer's ships, not the player's.
    bool computersonly = false;
    // Rules run only for ship 1 (the bridge reports) have no computer case.
    bool playeronly = false;
};

} // namespace

TEST(PlayerShipRecognition, EveryRuleKnowsThePlayerByShipNumber) {
    if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and panel pictures";
    const Place places[] = {
        {"torpedo out of range",
         [](Recognition& r, int s) {
             r.enemyfrom(s, 5000);
             battle::zamerujcil(r.fx.f(), r.ship(s));
             r.ship(s).volleyorder = 1;
             battle::torpedomety(r.fx.f(), r.ship(s));
             return r.pending() == "We are not in range to fire torpedoes";
         }},
        {"pulse out of range",
         [](Recognition& r, int s) {
             r.enemyfrom(s, 2500);
             battle::zamerujcil(r.fx.f(), r.ship(s));
             r.ship(s).pulseorder = 1;
             battle::pulznidela(r.fx.f(), r.ship(s));
             return r.pending() == "We are not in range to fire pulse weapons";
         }},
        {"beam out of range",
         [](Recognition& r, int s) {
             r.enemyfrom(s, 2500);
             r.ship(s).beamorder = 1;
             battle::paprskovezbrane(r.fx.f(), r.ship(s));
             return r.pending() == "We are not in range to fire beam weapons";
         }},
        {"torpedo fired",
         [](Recognition& r, int s) {
             battle::countshot(r.fx.f(), r.ship(s), true);
             return r.player().torpedoesfired == 1;
         }},
        {"torpedo hit",
         [](Recognition& r, int s) {
             battle::counthit(r.fx.f(), r.ship(s), r.ship(3), true);
             return r.player().torpedohits == 1;
         }},
        {"pulse fired",
         [](Recognition& r, int s) {
             battle::countshot(r.fx.f(), r.ship(s), false);
             return r.player().pulsesfired == 1;
         }},
        {"pulse hit",
         [](Recognition& r, int s) {
             battle::counthit(r.fx.f(), r.ship(s), r.ship(3), false);
             return r.player().pulsehits == 1;
         }},
        {"breach countdown",
         [](Recognition& r, int s) {
             r.ship(s).corebreach = 1;
             r.ship(s).breachcountdown = 301;
             battle::opravysystemu(r.fx.f(), r.ship(s));
             return r.pending() == "WARNING! WARP CORE BREACH IN 10 SECONDS!!";
         }},
        {"cloak repaired",
         [](Recognition& r, int s) {
             r.ship(s).cloakdamage = 3;
             r.ship(s).cloakrepairtick = battle::repairperiod(r.ship(s));
             battle::opravysystemu(r.fx.f(), r.ship(s));
             return r.pending() == "Cloakig device is functional again.";
         }},
        {"bioship discharge run",
         [](Recognition& r, int s) {
             auto& b = r.ship(s);
             b.shipclass = "Strain 3316 Bioship";
             b.beammax[1] = 1000;
             b.beamcharge[1] = 1000;
             b.uhel = 0;
             b.beamorder = 1;
             b.aistate = 3;
             r.enemyfrom(s, 500);
             battle::vybojbiolode(r.fx.f(), b);
             return b.aistate == 10;
         },
         true},
        {"tractor out of range report",
         [](Recognition& r, int s) {
             r.enemyfrom(s, 1500);
             r.ship(s).tractororder = 1;
             bridge::hlaseni(r.fx.f(), r.ship(s));
             return r.fx.f().bridge.messagelines[1] == "We are not in range to use tractor beam";
         },
         false, true},
    };
    for (const Place& place : places)
        for (Who who : {Who::PlayerAtCentre, Who::PlayerOffCentre, Who::ComputerAtPlayersX}) {
            if (who == Who::ComputerAtPlayersX && place.playeronly) continue;
            Recognition r;
            const auto& b = r.fx.f().battle;
            int s = 1;
            if (who == Who::PlayerOffCentre) r.player().x = b.viewcx + 7;
            if (who == Who::ComputerAtPlayersX) {
                s = 2;
                r.ship(2).x = r.player().x;
                r.ship(2).y = r.player().y + 400;
                r.ship(2).target = 3;
            }
            r.ship(s).target = 3;
            const bool player = who != Who::ComputerAtPlayersX;
            const bool expected = place.computersonly ? !player : player;
            EXPECT_EQ(place.act(r, s), expected)
                << place.name
                << (who == Who::PlayerAtCentre    ? ", the player's ship"
                    : who == Who::PlayerOffCentre ? ", the player's ship off the view centre"
                                                  : ", a computer ship at the player's x");
        }
}

// Through the tick: an allied station at the player's x fires its torpedoes
// at an enemy station close by; none of its rounds or hits is the player's.
TEST(PlayerShipRecognition, AnAllyAtThePlayersXFiresWithoutCountingForThePlayer) {
    if (!BattleFixture::resources()) GTEST_SKIP() << "needs the generated sounds and panel pictures";
    BattleFixture fx;
    fx.shipType(0);
    fx.shipType(1);
    fx.shipType(2, ShipFile{}.shipclass("SB").set(3, "0").set(4, "0"));
    fx.start({0, 2}, {2}); // stations: neither moves off its mark
    fx.run();
    auto& p = fx.ship(1);
    auto& ally = fx.ship(2);
    p.speed = 0;
    ally.x = p.x;
    ally.y = p.y + 300;
    ally.uhel = 0;
    ally.target = 3;
    ally.aitick = 10; // its next fire order comes within a few ticks
    auto& l = hxbattle::loadedLauncher(ally.launchers[1], 1, 5, 5);
    for (int slot = 1; slot <= 5; ++slot) l.reloadpending[1][slot] = 1; // nothing to re-arm
    ally.torpedostock[1] = ally.torpedostock[2] = 20;
    fx.placeFromPlayer(3, 0, 0);
    fx.ship(3).y = ally.y;
    fx.ship(3).x = ally.x + 150;
    fx.ship(3).hull = 1e9; // stays alive through the volley
    int fired = 0;
    for (int i = 0; i < 40; ++i) {
        fx.tick();
        for (int slot = 1; slot <= 5; ++slot) fired += l.flighttime[1][slot] == 1;
    }
    EXPECT_GT(fired, 0) << "the ally fired";
    EXPECT_EQ(p.torpedoesfired, 0);
    EXPECT_EQ(p.torpedohits, 0);
}
