// The keyboard poll: 33 bound states, three unbound, direct reads, and the
// quick taps made between two polls, kept for the moment they fall in.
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

TEST(KeyTaps, APressReleasedBeforeThePollReadsAsHeldForThatPollOnly) {
    // Bound states and direct reads alike: a quick tap of Return on the login
    // screen, of X, Space or a digit in battle, of the power keys.
    struct Case {
        plat::PhysKey key;
        int state; // -1: a direct read
    } cases[] = {{plat::PhysKey::Return, plat::isReturn},
                 {plat::PhysKey::X, plat::isX},
                 {plat::PhysKey::Space, plat::isSpace},
                 {plat::PhysKey::Escape, plat::isEscape},
                 {plat::PhysKey::Numpad0, plat::isNumpad0},
                 {plat::PhysKey::Ctrl, -1},
                 {plat::PhysKey::Alt, -1},
                 {plat::PhysKey::Digit5, -1},
                 {plat::PhysKey::Digit0, -1},
                 {plat::PhysKey::Insert, -1},
                 {plat::PhysKey::PageDown, -1}};
    for (const Case& c : cases) {
        plat::HeadlessBackend backend;
        plat::Keyboard kb(&backend);
        const auto held = [&] {
            return c.state >= 0 ? kb.state(static_cast<plat::InputState>(c.state)) : kb.direct(c.key);
        };
        kb.Update();
        backend.setKey(c.key, true);
        backend.setKey(c.key, false);
        EXPECT_FALSE(backend.physicalDown(c.key));
        kb.Update();
        EXPECT_TRUE(held()) << int(c.key);
        kb.Update();
        EXPECT_FALSE(held()) << "counted twice: " << int(c.key);
    }
}

TEST(KeyTaps, LevelsStayLevelsAndEachPressCountsOnce) {
    plat::HeadlessBackend backend;
    plat::Keyboard kb(&backend);
    // Held across polls: held at each, up at the first poll after the release.
    backend.setKey(plat::PhysKey::V, true);
    for (int i = 0; i < 3; ++i) {
        kb.Update();
        EXPECT_TRUE(kb.state(plat::isV)) << i;
    }
    backend.setKey(plat::PhysKey::V, false);
    kb.Update();
    EXPECT_FALSE(kb.state(plat::isV));
    // Two taps between the same two polls are one held poll, not two.
    backend.tap(plat::PhysKey::V);
    backend.tap(plat::PhysKey::V);
    kb.Update();
    EXPECT_TRUE(kb.state(plat::isV));
    kb.Update();
    EXPECT_FALSE(kb.state(plat::isV));
    // A tap, then the key pressed again and held: held at both polls.
    backend.tap(plat::PhysKey::V);
    backend.setKey(plat::PhysKey::V, true);
    kb.Update();
    EXPECT_TRUE(kb.state(plat::isV));
    kb.Update();
    EXPECT_TRUE(kb.state(plat::isV));
    // A key released between two polls without a new press is up.
    backend.setKey(plat::PhysKey::V, false);
    kb.Update();
    EXPECT_FALSE(kb.state(plat::isV));
    // Only the tapped key: its neighbours stay up.
    backend.tap(plat::PhysKey::C);
    kb.Update();
    EXPECT_TRUE(kb.state(plat::isC));
    EXPECT_FALSE(kb.state(plat::isX));
    EXPECT_FALSE(kb.state(plat::isV));
}

TEST(KeyTaps, InAMomentATapHoldsAtEveryPollOnceAndALevelStaysALevel) {
    // A moment is one timer event of the loop: the set-up tick polls twice.
    plat::HeadlessBackend backend;
    plat::Keyboard kb(&backend);
    backend.setKey(plat::PhysKey::V, true);
    kb.Update();
    backend.tap(plat::PhysKey::Escape);
    kb.beginMoment();
    for (int poll = 0; poll < 3; ++poll) {
        kb.Update();
        EXPECT_TRUE(kb.state(plat::isEscape)) << poll;
        EXPECT_EQ(kb.state(plat::isV), poll == 0) << poll; // held since before: up once released
        backend.setKey(plat::PhysKey::V, false);
    }
    kb.endMoment();
    kb.beginMoment();
    kb.Update();
    EXPECT_FALSE(kb.state(plat::isEscape)) << "one press, one moment";
    // A tap polled after the moment's first poll counts from there on.
    backend.tap(plat::PhysKey::Return);
    kb.Update();
    EXPECT_TRUE(kb.state(plat::isReturn));
    kb.Update();
    EXPECT_TRUE(kb.state(plat::isReturn));
    kb.endMoment();
    kb.Update();
    EXPECT_FALSE(kb.state(plat::isReturn));
}

TEST(KeyTaps, ATapDuringTheWaitForEscapeReleaseEndsTheWaitAtOnce) {
    // The pause key: a tap reads as held at one poll and as released at the next.
    plat::HeadlessBackend backend;
    plat::Keyboard kb(&backend);
    backend.at(backend.nowMs() + 5, [&] { backend.tap(plat::PhysKey::Escape); });
    backend.sleepMs(10);
    kb.Update();
    ASSERT_TRUE(kb.state(plat::isEscape));
    int polls = 0;
    while (kb.state(plat::isEscape) && polls < 100) {
        kb.Update();
        ++polls;
    }
    EXPECT_EQ(polls, 1);
}

// A wait that reads no keys: what is pressed and released in it is gone,
// in its moment and after; what was pressed before it, and what is still
// held at its end, counts.
TEST(KeyTaps, ADeafWaitForgetsTheTapsMadeInItAndKeepsTheOthers) {
    plat::HeadlessBackend backend;
    plat::Keyboard kb(&backend);
    kb.beginMoment();
    kb.Update();
    backend.tap(plat::PhysKey::Return); // before the wait, not polled yet
    kb.beginDeafWait();
    backend.tap(plat::PhysKey::Escape);
    backend.setKey(plat::PhysKey::Space, true);
    kb.beginDeafWait(); // the next message of the same sequence
    backend.tap(plat::PhysKey::X);
    backend.setKey(plat::PhysKey::Space, false);
    backend.setKey(plat::PhysKey::Space, true); // pressed again, held at the end
    kb.beginMoment();                           // as the end of every wait does
    kb.Update();
    EXPECT_TRUE(kb.state(plat::isReturn));
    EXPECT_FALSE(kb.state(plat::isEscape));
    EXPECT_FALSE(kb.state(plat::isX));
    EXPECT_TRUE(kb.state(plat::isSpace));
    backend.setKey(plat::PhysKey::Space, false);
    // A deaf wait at the end of an event: gone by the next event's poll,
    // while a tap between the two events counts there.
    kb.beginDeafWait();
    backend.tap(plat::PhysKey::Escape);
    kb.endMoment();
    backend.tap(plat::PhysKey::Q);
    kb.beginMoment();
    kb.Update();
    EXPECT_FALSE(kb.state(plat::isEscape));
    EXPECT_TRUE(kb.state(plat::isQ));
    kb.endMoment();
    // Outside a moment the wait's own end drops them.
    kb.beginDeafWait();
    backend.tap(plat::PhysKey::Escape);
    kb.endDeafness();
    backend.tap(plat::PhysKey::Return);
    kb.Update();
    EXPECT_FALSE(kb.state(plat::isEscape));
    EXPECT_TRUE(kb.state(plat::isReturn));
}

} // namespace
