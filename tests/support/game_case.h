#pragma once
// A test fixture for whole-game cases on the generated data: a fresh game
// that a case may replace with another one of its own, the form and the
// headless back end, and actions scheduled on the back end's clock (a key
// let go mid-wait). Skipped when the build has no generated data.
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace hxtest {

class GameCase : public ::testing::Test {
protected:
    void SetUp() override {
        if (!builtDataPresent()) GTEST_SKIP() << "generated data missing";
    }

public:
    TForm1& f() { return game->f(); }
    plat::HeadlessBackend& be() { return game->backend(); }
    // A game of its own for each case; the old one gives the program folder back first.
    void fresh(GameOptions o = {}) {
        game.reset();
        game = std::make_unique<TestGame>(o);
    }
    void schedule(uint64_t afterMs, std::function<void()> action) {
        be().at(be().nowMs() + afterMs, std::move(action));
    }

    std::unique_ptr<TestGame> game = std::make_unique<TestGame>();
};

} // namespace hxtest
