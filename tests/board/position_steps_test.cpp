// The position's own steps are the only ways to write it: a trial's undo
// record is made by the position and puts back once, an edit writes through
// itself, and a change's outcome holds the move it was given.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "board/position.h"
#include "engine/log.h"

namespace orb {
namespace {

// No record made or copied outside the position, and no entry handed out by an edit.
static_assert(!std::is_default_constructible_v<Position::TrialUndo>);
static_assert(!std::is_copy_constructible_v<Position::TrialUndo>);
static_assert(!std::is_move_assignable_v<Position::TrialUndo>);
template <class E>
concept HandsOutEntries = requires(E& e, const PieceId& id) { e.at(id); };
static_assert(!HandsOutEntries<Position::Edit>);

const PieceId kRook{Side::Black, Kind::Rook, 1}, kQueen{Side::White, Kind::Queen, 0};

struct Board {
    Log log;
    Position position{profiles::singleInfinity};
    Board() {
        position.start(log);
        Position::Edit edit(position, log);
        for (const PieceId& id : position.registry().declared()) edit.set(id, 0, 0, 0);
        edit.set(kRook, 1, 5, 3);
        edit.set(kQueen, 1, 5, 9);
    }
    Entry at(const PieceId& id) const { return *position.registry().at(id); }
};

TEST(PositionSteps, ATrialIsPutBackOnceByItsOwnRecord) {
    for (const auto mode : {Position::Blockers::PassOver, Position::Blockers::Rebuild}) {
        SCOPED_TRACE(mode == Position::Blockers::PassOver ? "passing over" : "rebuilding");
        Board b;
        const std::vector<int32_t> census = b.position.censusX();
        Position::TrialUndo trial = b.position.writeTrial(kRook, {5, 9}, kQueen, mode);
        EXPECT_TRUE(trial.live());
        EXPECT_EQ(b.at(kRook), (Entry{{1, 5, 9}}));
        EXPECT_EQ(b.at(kQueen), Entry{});
        // A record moved on is spent: only the one it moved to puts back.
        Position::TrialUndo moved = std::move(trial);
        EXPECT_FALSE(trial.live());
        b.position.undo(std::move(trial));
        EXPECT_EQ(b.at(kRook), (Entry{{1, 5, 9}}));
        b.position.undo(std::move(moved));
        EXPECT_FALSE(moved.live());
        EXPECT_EQ(b.at(kRook), (Entry{{1, 5, 3}}));
        EXPECT_EQ(b.at(kQueen), (Entry{{1, 5, 9}}));
        EXPECT_EQ(b.position.censusX(), census);
        EXPECT_EQ(b.position.movingX(), 0);
        // Undone again after a later edit, it writes nothing over the edit.
        Position::Edit(b.position, b.log).set(kRook, 1, 7, 7);
        b.position.undo(std::move(moved));
        EXPECT_EQ(b.at(kRook), (Entry{{1, 7, 7}}));
        EXPECT_EQ(b.at(kQueen), (Entry{{1, 5, 9}}));
    }
}

TEST(PositionSteps, AnEditWritesOnlyTheEntriesTheRegistryHoldsAndTheCensusFollowsIt) {
    Board b;
    {
        Position::Edit edit(b.position, b.log);
        EXPECT_TRUE(edit.set(kRook, 1, 6, 6));
        // Numbers outside a kind's list of slots name no entry: nothing written.
        EXPECT_FALSE(edit.set({Side::White, Kind::Pawn, 15}, 1, 2, 2));
        EXPECT_FALSE(edit.set({Side::White, Kind::Rook, -1}, 1, 2, 2));
    }
    EXPECT_EQ(b.at(kRook), (Entry{{1, 6, 6}}));
    EXPECT_TRUE(b.position.censusCells().holds(6, 6));
    EXPECT_FALSE(b.position.censusCells().holds(5, 3));
    EXPECT_FALSE(b.position.censusCells().holds(2, 2));
}

TEST(PositionSteps, AChangesOutcomeHoldsTheMoveItWasGiven) {
    Board b;
    // The move handed over as a temporary: the outcome still holds it whole.
    const Outcome o = b.position.change(Move{.piece = kRook,
                                             .from = {5, 3},
                                             .to = {5, 9},
                                             .angles = {},
                                             .captured = {kQueen},
                                             .promoted = {},
                                             .killed = 1},
                                        true);
    EXPECT_EQ(o.move.piece, kRook);
    EXPECT_EQ(o.move.to, (ball::Cell{5, 9}));
    ASSERT_EQ(o.move.captured.size(), 1u);
    EXPECT_EQ(o.move.captured[0], kQueen);
    EXPECT_EQ(b.at(kRook), (Entry{{1, 5, 9}}));
    EXPECT_EQ(b.at(kQueen), Entry{});
}

}  // namespace
}  // namespace orb
