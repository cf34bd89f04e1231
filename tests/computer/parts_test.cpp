// The computer's stages on their parts alone: a board without a game.
#include <gtest/gtest.h>

#include "computer/exposure.h"
#include "computer/hit_lists.h"
#include "computer/pawn_moves.h"
#include "computer/turn_driver.h"
#include "fixture.h"

namespace orb::test {
namespace {

// A stage needs nothing but its parts: on a bare board it commits the move
// it commits in a game on the same board, reads the person's last move and
// draws from the random draws it is handed, and ends the turn where the
// moves are played, cancelling the retries only where the game would.
TEST(Stages, RunOnTheirPartsAloneAsInAGame) {
    struct Case {
        const char* what;
        const Profile* profile;
        const char* pieces;  // besides the kings on (11, 20) and (1, 13)
        Stage stage;
        bool answer, commits;
        const char* piece;  // its entry afterwards
        const char* entry;
        int turnsEnded, retriesCancelled;
    };
    const Case cases[] = {
        {"a hit list takes the queen", &profiles::singleInfinity, "blackrook1 5 3, whitequeen1 5 9",
         [](TrialMoves& k) { return hitListSweep(k, Kind::Queen); }, true, true, "blackrook1", "1 5 9", 0, 0},
        {"the pass chain takes it and ends the turn", &profiles::singleInfinity, "blackrook1 5 3, whitequeen1 5 9",
         computerMove, true, true, "blackrook1", "1 5 9", 1, 1},
        {"the exposure test finds the rook attacked", &profiles::singlePlayer, "blackrook1 5 3, whitebishop1 7 5",
         [](TrialMoves& k) { return exposed(k, Kind::Rook); }, true, false, "blackrook1", "1 5 3", 0, 0},
        {"the promotion block answers the person's last step", &profiles::singleInfinity,
         "blackdelegate1 9 3, whitedelegate4 5 8", stopDelegatePromote, true, true, "blackdelegate1", "1 8 4", 0, 0},
        {"the Classic fallback plays and leaves the retries", &profiles::singlePlayer, "", dontGlitch, true, true,
         "blackking", "1 1 1", 1, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        const std::string pieces = std::string(t.pieces) + (*t.pieces ? ", " : "") + "whiteking 11 20, blackking 1 13";
        auto lastStep = [](PersonsMove& m) { m = {PieceId{Side::White, Kind::Delegate, 4}, {6, 9}}; };
        BareBoard bare(*t.profile);
        bare.put(pieces);
        lastStep(bare.personsMove);
        bare.random.setMode(Random::Mode::Lowest);
        ComputerBoard game(*t.profile);
        game.put(pieces);
        lastStep(game.c().personsMove);
        game.c().engine.random().setMode(Random::Mode::Lowest);

        EXPECT_EQ(bare.run(t.stage), t.answer);
        EXPECT_EQ(game.run(t.stage), t.answer);
        EXPECT_EQ(game.entry(t.piece), t.entry);
        EXPECT_EQ(position(bare.position), position(game.c()));
        EXPECT_EQ(bare.position.thisturn(), game.c().position.thisturn());
        EXPECT_EQ(bare.state.alreadyMoved, game.c().computer.alreadyMoved);
        EXPECT_EQ(bare.played.size(), t.commits ? 1u : 0u);
        const char* fallback = "the computer found no move by its stages";
        EXPECT_EQ(bare.log.contains(fallback), game.c().engine.log().contains(fallback));
        EXPECT_EQ(bare.turnsEnded, t.turnsEnded);
        EXPECT_EQ(bare.retriesCancelled, t.retriesCancelled);
    }
}

}  // namespace
}  // namespace orb::test
