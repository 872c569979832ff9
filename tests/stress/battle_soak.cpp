// Randomized battles played through the real set-up screen and Start, with
// the ships' state checked after every battle tick. Every battle runs in a
// fresh game and is drawn from its own seed, so a failure can be replayed
// alone with --replay SEED (or HX_SOAK_REPLAY=SEED in the environment).
//
//   hx_battle_soak [--seed S] [--ticks N] [--battles N] [--replay SEED]
//                  [--tick-limit-ms MS] [--keep-going] [--no-regressions] [--verbose]
//
// The battles that once failed (kRegressionSeeds) are played first unless
// --no-regressions is given; --keep-going plays every battle to its end and
// counts every kind of broken invariant instead of stopping at the first.
//
// Prints one line per failing battle and a summary: battles, ticks, results,
// tick times at p50, p99 and max, then "N passed, N failed" (battles).
#include "stress/battle_invariants.h"
#include "support/test_game.h"

#include "app/user_files.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define HX_HAVE_SANITIZER_HEADER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HX_HAVE_SANITIZER_HEADER 1
#endif
#endif
#ifdef HX_HAVE_SANITIZER_HEADER
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using plat::PhysKey;

// The battle being played, for the last words of a crash (a checked array
// index, a sanitizer report or a signal end the process without our report).
volatile uint32_t g_currentseed = 0;
volatile int g_playing = 0;

void lastwords() {
    if (!g_playing) return;
    char buf[96];
    const int n =
        std::snprintf(buf, sizeof buf, "CRASH in battle seed %u: replay with hx_battle_soak --replay %u\n",
                      g_currentseed, g_currentseed);
    if (n > 0) [[maybe_unused]]
        auto w = ::write(2, buf, static_cast<size_t>(n));
}

void onsignal(int sig) {
    lastwords();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void installlastwords() {
    for (int sig : {SIGABRT, SIGSEGV, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, onsignal);
#ifdef HX_HAVE_SANITIZER_HEADER
    __sanitizer_set_death_callback(lastwords);
#endif
}

// Battles that once broke an invariant; played first in every run.
const std::vector<uint32_t> kRegressionSeeds = {
    2488299554u, // a station's emitter damage level hit past destroyed (6)
    617740540u,  // a torpedo tube's damage level past destroyed (5)
    4222713032u, // a pulse gun's damage level past destroyed (5)
};

constexpr std::array<int, 5> kStationTypes = {4, 19, 34, 48, 60};

bool isstation(int type) {
    return std::find(kStationTypes.begin(), kStationTypes.end(), type) != kStationTypes.end();
}

// Keys the player may hold in battle: everything bound but Escape and Q,
// which the soak keeps for the pause and the quit, Return, which only leaves
// the quote screen, and Backspace, which only edits text.
const std::vector<PhysKey>& orderkeys() {
    static const std::vector<PhysKey> keys = [] {
        std::vector<PhysKey> k;
        for (int i = static_cast<int>(PhysKey::None) + 1; i < static_cast<int>(PhysKey::Count); ++i) {
            const auto p = static_cast<PhysKey>(i);
            if (p != PhysKey::Escape && p != PhysKey::Q && p != PhysKey::Return && p != PhysKey::Backspace)
                k.push_back(p);
        }
        return k;
    }();
    return keys;
}

// Everything a battle is made of, drawn from its seed.
struct BattlePlan {
    uint32_t seed = 0;
    int own = 0, enemy = 0;
    std::vector<int> owntypes, enemytypes, targets;
    int effects = 0, sound = 0;
    bool smallscreen = false; // 800 x 600 from the first tick
    int zoom = 1;
    bool idle = false;
    int quoteticks = 0;
    int ticks = 0;
};

BattlePlan drawplan(uint32_t seed, std::mt19937& r) {
    auto pick = [&r](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); };
    BattlePlan p;
    p.seed = seed;
    p.own = pick(1, 9);
    p.enemy = pick(1, std::min(9, 10 - p.own));
    for (int side = 1; side <= 2; ++side) {
        auto& types = side == 1 ? p.owntypes : p.enemytypes;
        bool station = false;
        for (int i = 0; i < (side == 1 ? p.own : p.enemy); ++i) {
            int t = pick(0, 80);
            while (station && isstation(t)) t = pick(0, 80);
            station = station || isstation(t);
            types.push_back(t);
        }
    }
    for (int i = 0; i < p.own; ++i) p.targets.push_back(pick(0, p.enemy)); // 0: Start re-targets
    p.effects = pick(0, 3);
    p.sound = pick(0, 4);
    p.smallscreen = pick(0, 1) == 1;
    p.zoom = std::array<int, 3>{1, 2, 4}[static_cast<size_t>(pick(0, 2))];
    p.idle = pick(0, 3) == 0;
    p.quoteticks = pick(0, 3);
    p.ticks = pick(0, 9) == 0 ? pick(1500, 3000) : pick(100, 1200);
    return p;
}

std::string describe(const BattlePlan& p) {
    std::ostringstream s;
    s << "own";
    for (int t : p.owntypes) s << ' ' << t;
    s << " targets";
    for (int t : p.targets) s << ' ' << t;
    s << " enemy";
    for (int t : p.enemytypes) s << ' ' << t;
    s << " effects " << p.effects << " sound " << p.sound << (p.smallscreen ? " 800x600" : " 1024x768");
    s << " zoom " << p.zoom << (p.idle ? " idle" : " keys") << " ticks " << p.ticks;
    return s.str();
}

struct Totals {
    int battles = 0, failed = 0;
    long long ticks = 0;
    int won = 0, lost = 0, unfinished = 0, open = 0;
    std::vector<float> tickms;
    double slowestms = 0;
    std::string slowest; // which tick it was
    std::vector<uint32_t> failedseeds;
    // Every kind of failure seen: in how many battles, and the first one.
    struct Kind {
        int battles = 0;
        uint32_t seed = 0;
        std::string detail;
    };
    std::map<std::string, Kind> kinds;
    bool keepgoing = false;
};

class Battle {
public:
    Battle(const BattlePlan& plan, double ticklimitms, Totals& totals)
        : plan_(plan), limit_(ticklimitms), totals_(totals), r_(plan.seed ^ 0x9E3779B9u) {}

    // Plays the battle; false (after printing why) when an invariant broke.
    bool play() {
        TForm1& f = g_.f();
        f.FormCreate();
        f.rng.seed(plan_.seed);
        if (!login() || !setupscreen()) return false;
        start();
        if (!ok()) return false;
        for (int i = 0; i < plan_.quoteticks && ok(); ++i) battletick();
        press(PhysKey::Return, "quote");
        if (!ok()) return false;
        if (f.battle.quotescreen != 0) return fail("Return left the quote screen up");
        run();
        if (!ok()) return false;
        quit();
        return ok();
    }
    int ticks() const { return ticks_; }
    bool failed() const { return !failed_.empty(); }

private:
    // With --keep-going a broken invariant is counted and the battle goes
    // on, to find every kind that breaks; else the battle stops at the first.
    bool ok() const { return failed_.empty() || (totals_.keepgoing && !fatal_); }
    bool fail(const std::string& why) { return fail(why, why, true); }
    bool fail(const std::string& kind, const std::string& why, bool fatal) {
        fatal_ = fatal_ || fatal;
        if (!failed_.insert(kind).second) return false;
        if (failed_.size() == 1 || totals_.keepgoing) {
            std::printf("FAIL seed %u at battle tick %d: %s\n", plan_.seed, ticks_, why.c_str());
            if (failed_.size() == 1)
                std::printf("  battle: %s\n  replay: hx_battle_soak --replay %u\n", describe(plan_).c_str(),
                            plan_.seed);
            std::fflush(stdout);
        }
        auto& k = totals_.kinds[kind];
        if (k.battles++ == 0) k.seed = plan_.seed, k.detail = why;
        return false;
    }

    // The intro cut short by Space, a new pilot logs in, and the settings
    // buttons' levels are stored as the set-up screen stores them.
    bool login() {
        TForm1& f = g_.f();
        auto& b = g_.backend();
        b.setKey(PhysKey::Space, true);
        g_.ticks(1);
        b.setKey(PhysKey::Space, false);
        g_.ticks(1);
        f.UserEdit.text.clear();
        b.type("soak");
        g_.ticks(1);
        b.setKey(PhysKey::Return, true);
        g_.ticks(1);
        b.setKey(PhysKey::Return, false);
        if (f.front.frontendscreen != 3) return fail("the new pilot's login did not reach the set-up screen");
        f.front.soundlevel = static_cast<uint8_t>(plan_.sound);
        f.front.effectslevel = static_cast<uint8_t>(plan_.effects);
        app::writeSettingsFile("soak", plan_.sound, plan_.effects);
        return true;
    }

    // The set-up screen's fleet state as the map tools leave it, then one
    // set-up tick so that the screen lays the fleets out.
    bool setupscreen() {
        TForm1& f = g_.f();
        auto& s = f.front;
        s.fleetcount[1] = plan_.own;
        s.fleetcount[2] = plan_.enemy;
        s.shipsplaced = static_cast<uint8_t>(plan_.own + plan_.enemy);
        s.baseonmap = 0;
        for (int i = 0; i < plan_.own; ++i) {
            s.fleettypes[1][i + 1] = plan_.owntypes[static_cast<size_t>(i)];
            s.fleettargets[i + 1] = static_cast<uint8_t>(plan_.targets[static_cast<size_t>(i)]);
            s.baseonmap = s.baseonmap || isstation(plan_.owntypes[static_cast<size_t>(i)]);
        }
        for (int i = 0; i < plan_.enemy; ++i) {
            s.fleettypes[2][i + 1] = plan_.enemytypes[static_cast<size_t>(i)];
            s.baseonmap = s.baseonmap || isstation(plan_.enemytypes[static_cast<size_t>(i)]);
        }
        g_.backend().mouseMove(700, 150);
        g_.ticks(1);
        if (!f.menutimer.enabled() || s.frontendscreen != 3) return fail("the set-up screen is not running");
        errors_ = f.app.errorCount();
        return true;
    }

    // Start, clicked as a player would.
    void start() {
        TForm1& f = g_.f();
        g_.backend().click(60, 503);
        g_.ticks(1);
        if (!f.Timer.enabled() || f.menutimer.enabled()) {
            std::string why = "Start did not begin the battle:";
            for (int i = 1; i <= std::min(f.front.infolinecount, 4); ++i) why += " " + f.front.infolines[i];
            fail(why);
            return;
        }
        if (f.battle.pocetlodi != plan_.own + plan_.enemy) fail("the battle has the wrong number of ships");
        if (f.battle.quotescreen != 1 || f.battle.paused != 1)
            fail("the battle does not open on the quote screen");
        checkerrors();
    }

    void battletick(const char* phase = "battle") {
        TForm1& f = g_.f();
        const bool battle = f.Timer.enabled();
        const auto t0 = std::chrono::steady_clock::now();
        g_.ticks(1);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!battle) return;
        ++ticks_;
        totals_.tickms.push_back(static_cast<float>(ms));
        if (ms > totals_.slowestms) {
            totals_.slowestms = ms;
            totals_.slowest = std::string(phase) + " tick " + std::to_string(ticks_) + " of battle " +
                              std::to_string(plan_.seed);
        }
        if (limit_ > 0 && ms > limit_)
            fail("tick time", "a battle tick took " + std::to_string(ms) + " ms", false);
        if (f.Timer.enabled())
            for (const auto& broken : hxtest::battleinvariants(f)) fail(broken.kind, broken.detail, false);
        checkerrors();
    }
    void checkerrors() {
        TForm1& f = g_.f();
        if (f.app.errorCount() != errors_) {
            errors_ = f.app.errorCount();
            fail("error reported", "error reported: " + f.app.lastError(), false);
        }
    }
    void press(PhysKey k, const char* phase = "battle") {
        g_.backend().setKey(k, true);
        battletick(phase);
        g_.backend().setKey(k, false);
    }

    void run() {
        auto& b = g_.backend();
        auto pick = [this](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r_); };
        // The display mode and zoom of the battle, keyed on its first tick.
        if (plan_.smallscreen) b.setKey(PhysKey::F1, true);
        b.setKey(plan_.zoom == 1 ? PhysKey::F5 : plan_.zoom == 2 ? PhysKey::F6 : PhysKey::F7, true);
        battletick();
        b.releaseAllKeys();
        std::vector<PhysKey> held;
        int change = 0;
        for (int i = 1; i < plan_.ticks && ok(); ++i) {
            if (!plan_.idle && --change <= 0) {
                for (PhysKey k : held) b.setKey(k, false);
                held.clear();
                const int n = pick(0, 4);
                for (int j = 0; j < n; ++j) {
                    held.push_back(
                        orderkeys()[static_cast<size_t>(pick(0, static_cast<int>(orderkeys().size()) - 1))]);
                    b.setKey(held.back(), true);
                }
                change = pick(1, 60);
            }
            // Now and then a pause in the middle, and back.
            if (pick(0, 999) == 0) {
                pause();
                battletick();
                pause();
            } else {
                battletick();
            }
        }
        b.releaseAllKeys();
    }

    // Escape, released while the tick waits for its release.
    void pause() {
        auto& b = g_.backend();
        b.setKey(PhysKey::Escape, true);
        b.at(b.nowMs() + 200, [&b] { b.setKey(PhysKey::Escape, false); });
        battletick("pause");
    }

    void quit() {
        TForm1& f = g_.f();
        pause();
        if (!ok()) return;
        if (f.battle.paused != 1) {
            fail("Escape did not pause the battle");
            return;
        }
        battletick();
        const auto& p = *f.battle.lode[1];
        const int won = p.missioncompleted, lost = p.missionfailed, unfinished = p.missionnotcompleted;
        press(PhysKey::Q, "quit");
        if (!ok()) return;
        if (f.Timer.enabled() || !f.menutimer.enabled() || f.front.frontendscreen != 3)
            fail("Q did not quit to the set-up screen (battle timer " + std::to_string(f.Timer.enabled()) +
                 ", front-end timer " + std::to_string(f.menutimer.enabled()) + ", screen " +
                 std::to_string(f.front.frontendscreen) + ")");
        else if (f.front.fleetcount[1] != plan_.own || f.front.fleetcount[2] != plan_.enemy)
            fail("the fleets changed over the battle");
        g_.ticks(1); // the set-up screen draws again
        checkerrors();
        if (!ok()) return;
        if (won)
            ++totals_.won;
        else if (lost)
            ++totals_.lost;
        else if (unfinished)
            ++totals_.unfinished;
        else
            ++totals_.open;
    }

    BattlePlan plan_;
    double limit_;
    Totals& totals_;
    std::mt19937 r_;
    hxtest::TestGame g_;
    int ticks_ = 0;
    int errors_ = 0;
    std::set<std::string> failed_;
    bool fatal_ = false;
};

uint32_t battleseed(uint32_t base, int index) {
    // splitmix64 of (base, index): neighbouring runs share no battles.
    uint64_t z = (static_cast<uint64_t>(base) << 32) + static_cast<uint64_t>(index) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

double percentile(std::vector<float> v, double q) {
    if (v.empty()) return 0;
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

bool playone(uint32_t seed, double limit, Totals& totals, bool verbose) {
    std::mt19937 r(seed);
    const BattlePlan plan = drawplan(seed, r);
    if (verbose) std::printf("battle %u: %s\n", seed, describe(plan).c_str());
    g_currentseed = seed;
    g_playing = 1;
    Battle battle(plan, limit, totals);
    const bool ok = battle.play() && !battle.failed();
    g_playing = 0;
    ++totals.battles;
    totals.ticks += battle.ticks();
    if (!ok) {
        ++totals.failed;
        totals.failedseeds.push_back(seed);
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    uint32_t base = 1;
    long long maxticks = 20000;
    int maxbattles = 0;
    bool replay = false, verbose = false, regressions = true;
    uint32_t replayseed = 0;
    Totals totals;
#ifdef NDEBUG
    double limit = 200;
#else
    double limit = 0; // sanitized debug builds are far too slow to time
#endif
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seed")
            base = static_cast<uint32_t>(std::strtoul(value(), nullptr, 10));
        else if (a == "--ticks")
            maxticks = std::strtoll(value(), nullptr, 10);
        else if (a == "--battles")
            maxbattles = std::atoi(value());
        else if (a == "--replay")
            replay = true, replayseed = static_cast<uint32_t>(std::strtoul(value(), nullptr, 10));
        else if (a == "--tick-limit-ms")
            limit = std::atof(value());
        else if (a == "--no-regressions")
            regressions = false;
        else if (a == "--keep-going")
            totals.keepgoing = true;
        else if (a == "--verbose")
            verbose = true;
        else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (const char* env = std::getenv("HX_SOAK_REPLAY"))
        replay = true, replayseed = static_cast<uint32_t>(std::strtoul(env, nullptr, 10));
    if (!hxtest::builtDataPresent()) {
        std::printf("the game data is not generated: nothing to soak\n");
        return 1;
    }

    installlastwords();
    const auto t0 = std::chrono::steady_clock::now();
    if (replay) {
        playone(replayseed, limit, totals, true);
    } else {
        if (regressions)
            for (uint32_t seed : kRegressionSeeds) playone(seed, limit, totals, verbose);
        for (int i = 0; (maxbattles == 0 || i < maxbattles) && (maxbattles > 0 || totals.ticks < maxticks);
             ++i)
            playone(battleseed(base, i), limit, totals, verbose);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    std::printf("battles %d, ticks %lld, %.1f s\n", totals.battles, totals.ticks, secs);
    std::printf("results: won %d, lost %d, unfinished %d, no result %d\n", totals.won, totals.lost,
                totals.unfinished, totals.open);
    const float mx =
        totals.tickms.empty() ? 0 : *std::max_element(totals.tickms.begin(), totals.tickms.end());
    std::printf("tick ms: p50 %.3f, p99 %.3f, max %.3f\n", percentile(totals.tickms, 0.50),
                percentile(totals.tickms, 0.99), mx);
    for (const auto& [kind, k] : totals.kinds)
        std::printf("broken: %s in %d battles, first seed %u: %s\n", kind.c_str(), k.battles, k.seed,
                    k.detail.c_str());
    if (!totals.slowest.empty())
        std::printf("slowest: %.3f ms, the %s\n", totals.slowestms, totals.slowest.c_str());
    if (!totals.failedseeds.empty()) {
        std::printf("failed seeds:");
        for (uint32_t s : totals.failedseeds) std::printf(" %u", s);
        std::printf("\n");
    }
    std::printf("%d passed, %d failed\n", totals.battles - totals.failed, totals.failed);
    return totals.failed == 0 ? 0 : 1;
}
