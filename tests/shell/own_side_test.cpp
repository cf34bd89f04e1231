// Each device starts looking at its own army: the ball is turned, once this
// device's side is known, so that its king faces the camera.
#include <gtest/gtest.h>

#include <set>

#include "support/game.h"
#include "support/pair.h"

namespace orb::test {
namespace {

// How far the king's model stands toward the camera at its home, (0, 0, 3):
// near 1 facing it, near -1 on the far side.
float towardCamera(Engine& e, Side side) {
    const Object* king = e.scene()->find(side == Side::White ? "white_king" : "black_king");
    if (!king) throw std::runtime_error("no king");
    return king->worldPosition().z;
}

TEST(OwnSide, OfflineWhiteFacesTheCameraFromTheFirstFrame) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer, &profiles::aloneInfinity,
                             &profiles::aloneClassic}) {
        Game g(*p);
        g.frames(1);
        EXPECT_GT(towardCamera(g.engine(), Side::White), 0.8f) << p->name;
        EXPECT_LT(towardCamera(g.engine(), Side::Black), -0.8f) << p->name;
        g.seconds(1.5);  // the choice of sides turns nothing more
        EXPECT_GT(towardCamera(g.engine(), Side::White), 0.8f) << p->name;
    }
}

// Online the host draws the sides: whichever it draws, each device sees its
// own side's king in front, and the other's behind the ball.
TEST(OwnSide, OnlineEachDeviceFacesItsOwnSideWhicheverTheDraw) {
    for (const Profile* p : {&profiles::infinityOnline, &profiles::gamestart}) {
        std::set<int> clientSides;
        for (uint64_t seed = 1; seed <= 4 && clientSides.size() < 2; ++seed) {
            Pair pair(*p, seed);
            for (Engine* e : {&pair.host(), &pair.client()}) {
                const Side mine = Pair::controller(*e).whoami == 1 ? Side::White : Side::Black;
                EXPECT_GT(towardCamera(*e, mine), 0.8f) << p->name << " seed " << seed;
                EXPECT_LT(towardCamera(*e, otherSide(mine)), -0.8f) << p->name << " seed " << seed;
            }
            clientSides.insert(pair.c().whoami);
        }
        EXPECT_EQ(clientSides, (std::set<int>{1, 2})) << p->name << ": both draws seen";
    }
}

}  // namespace
}  // namespace orb::test
