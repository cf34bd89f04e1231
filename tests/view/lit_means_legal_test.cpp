/*
 * Property test that fills a board with random pieces for each of six profiles and compares two
 * answers per piece: the squares lit by selecting it and the squares accepted for it. One board
 * object serves a whole profile and is cleared before each position. The kinds met are gathered
 * along the way, so a run that missed some fails at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "board/census.h"
#include "support/board.h"

namespace orb {
namespace {

using test::SceneBoard;
using test::describe;

// Feeds the failure messages only; entries that are not alive are left out.
std::string positionText(SceneBoard& b) {
    std::string out;
    for (const PieceId& id : b.c().position.registry().declared()) {
        const Entry& e = *b.c().position.registry().at(id);
        if (e.alive()) out += pieceKey(b.c().profile, id) + " " + std::to_string(e.row()) + " " + std::to_string(e.col()) + "; ";
    }
    return out;
}

// Random boards, crowded or sparse, with many pieces near the poles: for
// every piece the lit set after selecting it is the set a click would
// accept with its side to move, and the side to move changes nothing.
TEST(LitMeansLegal, EveryPieceOfRandomPositions) {
    // The fixed seed repeats the same boards on each run, though another standard library may
    // shuffle and draw differently.
    std::mt19937 rng(20240611);
    for (const Profile* p : {&profiles::aloneInfinity, &profiles::aloneClassic, &profiles::singleInfinity,
                             &profiles::singlePlayer, &profiles::infinityOnline, &profiles::gamestart}) {
        SCOPED_TRACE(std::string(p->name));
        SceneBoard b(*p);
        const std::vector<PieceId>& pool = censusSlots(p->rules);
        std::set<Kind> kinds;
        const int positions = p == &profiles::aloneInfinity || p == &profiles::aloneClassic ? 40 : 8;
        for (int n = 0; n < positions; ++n) {
            b.clear();
            std::vector<PieceId> pieces = pool;
            std::shuffle(pieces.begin(), pieces.end(), rng);
            // Needs a pool of at least 6 slots, or the range is invalid.
            const size_t count = std::uniform_int_distribution<size_t>(6, std::min<size_t>(pieces.size(), 90))(rng);
            pieces.resize(count);
            std::set<std::pair<int, int>> used;
            for (const PieceId& id : pieces) {
                int r, col;
                // Redraws until the square is free; at most 90 pieces on 12 x 24 = 288 squares
                // keeps retries few.
                do {
                    bool polar = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
                    // Row 1 comes up with chance 1/12 + 1/24 = 1/8, row 4 with only 1/24.
                    r = polar ? std::array{1, 2, 3, 10, 11, 12}[std::uniform_int_distribution<size_t>(0, 5)(rng)]
                              : std::uniform_int_distribution<int>(1, 12)(rng);
                    col = std::uniform_int_distribution<int>(1, 24)(rng);
                } while (!used.insert({r, col}).second);
                b.put(pieceKey(*p, id), r, col);
            }
            for (const PieceId& id : pieces) {
                const std::string key = pieceKey(*p, id);
                b.c().move.turncolor = id.side;
                const auto lit = b.select(key);
                const auto legal = b.accepted(key);
                EXPECT_EQ(lit, legal) << key << " on " << positionText(b) << "\nlit " << describe(lit) << "\nlegal "
                                      << describe(legal);
                // Stays flipped afterwards; the next piece sets its own side again.
                b.c().move.turncolor = otherSide(id.side);
                EXPECT_EQ(b.select(key), lit) << key << " with the other side to move, on " << positionText(b);
                kinds.insert(id.kind);
            }
        }
        EXPECT_EQ(kinds.size(), p->infinity() ? 12u : 6u);
    }
}

}  // namespace
}  // namespace orb
