/*
 * Checks, for two online profiles, that a connected pair has one host and one client on opposite
 * sides, with side 1 to move on both.
 */
#include <gtest/gtest.h>

#include "support/pair.h"

namespace orb {
namespace {

using test::Pair;

TEST(OnlineSession, TheDevicesMeetAndTakeOppositeSides) {
    for (const Profile* p : {&profiles::infinityOnline, &profiles::gamestart}) {
        SCOPED_TRACE(p->name);
        Pair pair(*p);
        Controller& h = pair.h();
        Controller& c = pair.c();
        EXPECT_TRUE(h.exchange.isHost);
        EXPECT_FALSE(c.exchange.isHost);
        EXPECT_EQ(h.exchange.opponent, c.exchange.opponent);
        EXPECT_EQ(c.whoami, c.exchange.opponent);
        // Sides are 1 and 2, so 3 minus one gives the other: 3 - 1 = 2.
        EXPECT_EQ(h.whoami, 3 - c.exchange.opponent);
        EXPECT_EQ(h.position.thisturn(), 1);
        EXPECT_EQ(c.position.thisturn(), 1);
    }
}

}  // namespace
}  // namespace orb
