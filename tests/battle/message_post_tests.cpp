// The three posting forms of the message log.
#include "support/test_game.h"

#include "app/message_log.h"

#include <gtest/gtest.h>

TEST(MessagePosting, FormsAndTheLastPostOfATickWins) {
    hxtest::GameOptions o;
    o.linkData = false;
    hxtest::TestGame game(o);
    auto& f = game.f();
    auto& log = f.bridge;
    log.messagelines[1] = "newest", log.messagelines[2] = "middle", log.messagelines[3] = "oldest";

    EXPECT_FALSE(app::postmessage(f, "oldest")); // shown on some line: refused
    EXPECT_TRUE(log.nextmessage.empty());
    EXPECT_TRUE(app::postmessageline1(f, "oldest")); // only the newest line counts
    EXPECT_EQ(log.nextmessage, "oldest");
    EXPECT_FALSE(app::postmessageline1(f, "newest"));
    EXPECT_EQ(log.nextmessage, "oldest");
    EXPECT_TRUE(app::postmessage(f, "first"));
    EXPECT_TRUE(app::postmessage(f, "second"));
    EXPECT_EQ(log.nextmessage, "second");
    app::postmessagealways(f, "newest");
    EXPECT_EQ(log.nextmessage, "newest");

    log.messagetimers[1] = 150;
    log.messageonce[3] = 1;
    app::clearmessages(f);
    EXPECT_TRUE(log.nextmessage.empty());
    EXPECT_TRUE(log.messagelines[1].empty() && log.messagelines[3].empty());
    EXPECT_EQ(log.messagetimers[1], 150); // kept across battles on purpose
    EXPECT_EQ(log.messageonce[3], 1);
}
