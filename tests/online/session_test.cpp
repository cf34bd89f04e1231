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
        EXPECT_TRUE(h.isHost);
        EXPECT_FALSE(c.isHost);
        EXPECT_EQ(h.opponent, c.opponent);
        EXPECT_EQ(c.whoami, c.opponent);
        EXPECT_EQ(h.whoami, 3 - c.opponent);
        EXPECT_EQ(h.position.thisturn, 1);
        EXPECT_EQ(c.position.thisturn, 1);
    }
}

}  // namespace
}  // namespace orb
