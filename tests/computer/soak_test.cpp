/*
 * Plays whole games under the two rule sets, first with a random mover as white and then with the
 * computer on both sides. Each test hands a rule set and a game count to runSoak, prints the
 * returned figures as one summary line, and then turns every fault in them into a test failure.
 * The printed rates and times are for reading only; no threshold is checked against them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include "support/soak.h"

namespace orb {
namespace {

// A few games in CI; ORB_SOAK_GAMES (scripts/soak.sh) plays as many as asked.
int gamesPerRuleSet() {
    const char* v = std::getenv("ORB_SOAK_GAMES");
    const int n = v ? std::atoi(v) : 0;
    // atoi gives 0 for text that is not a number, so an unset, unreadable, zero or negative value
    // falls back to 4.
    return n > 0 ? n : 4;
}

// A count per 100 black moves, one decimal.
std::string per100(int count, int moves) {
    std::ostringstream out;
    // 100.0 comes first to keep the division out of integers: 3 of 40 prints 7.5. Without moves
    // the rate is 0.0, not a division by zero.
    out << std::fixed << std::setprecision(1) << (moves > 0 ? 100.0 * count / moves : 0.0);
    return out.str();
}

void report(const char* what, const Profile& p, const test::SoakFigures& f) {
    // Sorted in a copy, as the figures are const. The median is the element at size / 2, so of
    // four replies the third.
    std::vector<double> replies = f.replyMs;
    std::sort(replies.begin(), replies.end());
    std::cout << "soak " << what << " " << p.name << ": games " << f.games << ", white moves " << f.whiteMoves
              << ", black moves " << f.blackMoves << ", last-resort moves " << f.lastResortMoves << " black / "
              << f.whiteLastResortMoves << " white, white wins " << f.whiteWins << ", black wins " << f.blackWins
              << ", unfinished " << f.unfinished << ", per 100 black moves white may take the piece moved "
              << per100(f.movedPieceTakeable, f.blackMoves) << " (" << f.movedPieceTakeable
              << "), of them only along a line through the cell it left "
              << per100(f.takeableThroughCellLeft, f.blackMoves) << " (" << f.takeableThroughCellLeft
              << "), with no black piece to take back " << per100(f.takeableUndefended, f.blackMoves) << " ("
              << f.takeableUndefended << "), the black king "
              << per100(f.kingTakeable, f.blackMoves) << " (" << f.kingTakeable << ", in " << f.gamesKingTakeable
              << " games), of them although a legal move kept it safe " << per100(f.kingTakeableAvoidable, f.blackMoves)
              << " (" << f.kingTakeableAvoidable << "), reply median "
              << (replies.empty() ? 0.0 : replies[replies.size() / 2]) << " ms, longest " << f.longestReplyMs
              << " ms black / " << f.longestWhiteReplyMs << " ms white\n";
}

TEST(Soak, TheComputerAnswersEveryMoveLegallyAndOnce) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        const auto f = test::runSoak(*p, 1, gamesPerRuleSet(), 60);
        report("against a random mover", *p, f);
        // ADD_FAILURE does not stop the test, so one run lists all faults and still reaches the
        // second rule set.
        for (const auto& fault : f.faults) ADD_FAILURE() << fault;
        // Without a black move the fault list could be empty for want of anything tested.
        EXPECT_GT(f.blackMoves, 0);
    }
}

// White played by the computer too, through the same stages on the
// mirrored board; each of its moves goes through the person's click.
TEST(Soak, TheComputerPlaysItselfLegally) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        const auto f = test::runSoak(*p, 101, gamesPerRuleSet(), 80, test::WhitePlayer::Computer);
        report("against itself", *p, f);
        for (const auto& fault : f.faults) ADD_FAILURE() << fault;
        EXPECT_GT(f.blackMoves, 0);
        EXPECT_GT(f.whiteMoves, 0);
    }
}

}  // namespace
}  // namespace orb
