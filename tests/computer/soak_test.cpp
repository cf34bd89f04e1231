#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "support/soak.h"

namespace orb {
namespace {

// A few games in CI; ORB_SOAK_GAMES (scripts/soak.sh) plays as many as asked.
int gamesPerRuleSet() {
    const char* v = std::getenv("ORB_SOAK_GAMES");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 4;
}

TEST(Soak, TheComputerAnswersEveryMoveLegallyAndOnce) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        const auto f = test::runSoak(*p, 1, gamesPerRuleSet(), 60);
        std::cout << "soak " << p->name << ": games " << f.games << ", white moves " << f.whiteMoves
                  << ", black moves " << f.blackMoves << ", last-resort moves " << f.lastResortMoves
                  << ", white wins " << f.whiteWins << ", black wins " << f.blackWins << ", unfinished "
                  << f.unfinished << "\n";
        for (const auto& fault : f.faults) ADD_FAILURE() << fault;
        EXPECT_GT(f.blackMoves, 0);
    }
}

}  // namespace
}  // namespace orb
