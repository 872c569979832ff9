// The keyboard poll: 33 bound states, three unbound, direct reads.
#include "platform/headless_backend.h"
#include "platform/input.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(KeyBinding, EveryStateHasItsOwnKeyAndTheLastThreeNone) {
    struct Case {
        plat::InputState state;
        plat::PhysKey key;
    } fixed[] = {{plat::isSpace, plat::PhysKey::Space},   {plat::isReturn, plat::PhysKey::Return},
                 {plat::isEscape, plat::PhysKey::Escape}, {plat::isNumpad5, plat::PhysKey::Numpad5},
                 {plat::isShift, plat::PhysKey::Shift},   {plat::isF7, plat::PhysKey::F7},
                 {plat::isUp, plat::PhysKey::Up},         {plat::isTab, plat::PhysKey::Tab}};
    for (const Case& c : fixed) EXPECT_EQ(plat::BoundKey(c.state), c.key) << int(c.state);
    std::set<plat::PhysKey> keys;
    for (int s = 0; s < plat::InputStateCount; ++s) {
        const plat::PhysKey k = plat::BoundKey(static_cast<plat::InputState>(s));
        if (s < 33) {
            EXPECT_NE(k, plat::PhysKey::None) << s;
            keys.insert(k);
        } else {
            EXPECT_EQ(k, plat::PhysKey::None) << s;
        }
    }
    EXPECT_EQ(keys.size(), 33u);
}

TEST(KeyBinding, PollReadsLevelsAndDirectKeys) {
    plat::HeadlessBackend backend;
    plat::Keyboard kb(&backend);
    backend.setKey(plat::PhysKey::Numpad8, true);
    backend.setKey(plat::PhysKey::Ctrl, true);
    backend.setKey(plat::PhysKey::Digit3, true);
    EXPECT_FALSE(kb.state(plat::isNumpad8)); // nothing until the poll
    kb.Update();
    EXPECT_EQ(backend.pollCount(), 1);
    EXPECT_TRUE(kb.state(plat::isNumpad8));
    EXPECT_FALSE(kb.state(plat::isUp)); // keypad 8 is not the arrow
    EXPECT_TRUE(kb.direct(plat::PhysKey::Ctrl));
    EXPECT_TRUE(kb.direct(plat::PhysKey::Digit3));
    EXPECT_FALSE(kb.direct(plat::PhysKey::Digit4));
    for (int s = 33; s < plat::InputStateCount; ++s) EXPECT_FALSE(kb.state(static_cast<plat::InputState>(s)));

    backend.releaseAllKeys();
    EXPECT_TRUE(kb.state(plat::isNumpad8)); // the last poll holds until the next
    kb.Update();
    EXPECT_FALSE(kb.state(plat::isNumpad8));
    EXPECT_FALSE(kb.direct(plat::PhysKey::Ctrl));
}

TEST(KeyBinding, KeyPressedDuringABlockingWaitIsSeenByTheNextPoll) {
    // The pause key waits for its release by polling again and again.
    plat::HeadlessBackend backend;
    plat::Keyboard kb(&backend);
    backend.setKey(plat::PhysKey::Escape, true);
    backend.at(backend.nowMs() + 100, [&] { backend.setKey(plat::PhysKey::Escape, false); });
    int polls = 0;
    do {
        kb.Update();
        backend.sleepMs(10);
        ++polls;
    } while (kb.state(plat::isEscape) && polls < 100);
    EXPECT_FALSE(kb.state(plat::isEscape));
    EXPECT_EQ(polls, 11);
}

} // namespace
