// The keys the battle and the front end read: exactly the 33 named keys are
// bound to input states, each once; every other key (keypad 3, the digits,
// the editing keys) reaches the game only as a direct read.
#include "platform/headless_backend.h"
#include "platform/input.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using plat::PhysKey;

TEST(KeyBindings, TheBoundKeysAreExactlyTheNamedOnes) {
    const std::set<PhysKey> named = {// helm, speed, warp and retreat on the keypad (no keypad 3)
                                     PhysKey::Numpad0, PhysKey::Numpad1, PhysKey::Numpad2, PhysKey::Numpad4,
                                     PhysKey::Numpad5, PhysKey::Numpad6, PhysKey::Numpad7, PhysKey::Numpad8,
                                     PhysKey::Numpad9,
                                     // commands
                                     PhysKey::X, PhysKey::C, PhysKey::V, PhysKey::Space, PhysKey::H,
                                     PhysKey::Shift, PhysKey::S, PhysKey::A, PhysKey::N, PhysKey::U,
                                     PhysKey::T, PhysKey::Tab, PhysKey::Escape, PhysKey::Q, PhysKey::Return,
                                     // shield reinforcement / free camera
                                     PhysKey::Up, PhysKey::Down, PhysKey::Left, PhysKey::Right,
                                     // display mode and zoom
                                     PhysKey::F1, PhysKey::F2, PhysKey::F5, PhysKey::F6, PhysKey::F7};
    ASSERT_EQ(named.size(), 33u);
    std::set<PhysKey> bound;
    for (int s = 0; s < plat::InputStateCount; ++s) {
        const PhysKey k = plat::BoundKey(static_cast<plat::InputState>(s));
        if (k == PhysKey::None) continue;
        EXPECT_TRUE(bound.insert(k).second) << "key bound twice, state " << s;
    }
    EXPECT_EQ(bound, named);

    // A held key that is not named sets no state, but its direct read works.
    plat::HeadlessBackend backend;
    plat::Keyboard kb(&backend);
    for (PhysKey k : {PhysKey::Numpad3, PhysKey::Digit2, PhysKey::Insert, PhysKey::PageDown, PhysKey::Alt})
        backend.setKey(k, true);
    kb.Update();
    for (int s = 0; s < plat::InputStateCount; ++s)
        EXPECT_FALSE(kb.state(static_cast<plat::InputState>(s))) << s;
    EXPECT_TRUE(kb.direct(PhysKey::Numpad3));
    EXPECT_TRUE(kb.direct(PhysKey::Digit2));
    EXPECT_TRUE(kb.direct(PhysKey::Alt));
}

} // namespace
