#include <gtest/gtest.h>

#include <utility>

#include "board/piece_lookup.h"
#include "play/enemy.h"
#include "play/position.h"
#include "support/game.h"
#include "support/soak.h"

namespace orb {
namespace {

using test::Game;

struct ChainCase {
    const Profile* profile;
    const char* name;  // object name; the record takes its key
    PieceId piece;
};

const ChainCase kCases[] = {
    {&profiles::aloneClassic, "white_pawn12", {Side::White, Kind::Pawn, 12}},
    {&profiles::aloneClassic, "white_pawn1", {Side::White, Kind::Pawn, 1}},
    {&profiles::aloneClassic, "black_queen10", {Side::Black, Kind::Queen, 10}},
    {&profiles::aloneClassic, "black_queen1", {Side::Black, Kind::Queen, 1}},
    {&profiles::aloneClassic, "white_queen0", {Side::White, Kind::Queen, 0}},
    {&profiles::aloneClassic, "black_king", {Side::Black, Kind::King, 0}},
    {&profiles::gamestart, "white_queen", {Side::White, Kind::Queen, 0}},
    {&profiles::gamestart, "black_queen13", {Side::Black, Kind::Queen, 13}},
    {&profiles::aloneInfinity, "white_ghost1", {Side::White, Kind::Ghost, 1}},
    {&profiles::aloneInfinity, "black_matador1", {Side::Black, Kind::Matador, 1}},
    {&profiles::aloneInfinity, "black_genie9", {Side::Black, Kind::Genie, 9}},
    {&profiles::aloneInfinity, "white_delegate3", {Side::White, Kind::Delegate, 3}},
};

// The name a move brings is looked up where the move comes in; the record
// (the piece put on its target) then writes that piece's entry and no other.
TEST(MoveRecord, WritesExactlyTheEntryOfTheNamedPieceAndKeepsItsAliveFlag) {
    for (const auto& k : kCases) {
        SCOPED_TRACE(std::string(k.profile->name) + " " + k.name);
        Game g(*k.profile);
        Controller& c = g.c();
        const std::optional<PieceId> piece = findPiece(c.position, k.name);
        ASSERT_TRUE(piece);
        EXPECT_EQ(*piece, k.piece);
        const int alive = c.position.registry().at(k.piece)->alive();
        // Every entry's values, to see that exactly one changed.
        const test::soak::Snapshot before = test::soak::snapshot(c);
        Position::TrialUndo trial = c.position.writeTrial(*piece, {11, 22}, std::nullopt, Position::Blockers::PassOver);
        const test::soak::Snapshot after = test::soak::snapshot(c);
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(*c.position.registry().at(k.piece), (Entry{{alive, 11, 22}}));
        c.position.undo(std::move(trial));
        EXPECT_EQ(test::soak::snapshot(c), before);
    }
}

// The enemy click takes the cell of the piece the name of the object hit
// resolves to, as the click resolves it once.
TEST(EnemyLookup, CopiesTheCellOfExactlyTheNamedPiece) {
    for (const auto& k : kCases) {
        SCOPED_TRACE(std::string(k.profile->name) + " " + k.name);
        Game g(*k.profile);
        Controller& c = g.c();
        Position::Edit(c.position, c.engine.log()).set(k.piece, 1, 10, 17);
        const std::optional<PieceId> hit = findPiece(c.position, k.name);
        ASSERT_EQ(hit, k.piece);
        setEnemy(c.position, c.move, *hit);
        EXPECT_EQ(c.move.tryPosition.row, 10);
        EXPECT_EQ(c.move.tryPosition.col, 17);
    }
}

TEST(EnemyLookup, ACapturedPieceYieldsItsZeroCell) {
    Game g(profiles::infinityOnline);
    Controller& c = g.c();
    Position::Edit(c.position, c.engine.log()).set({Side::Black, Kind::Rook, 2}, 0, 0, 0);
    c.move.tryPosition.row = 4;
    setEnemy(c.position, c.move, {Side::Black, Kind::Rook, 2});
    EXPECT_EQ(c.move.tryPosition.row, 0);
    EXPECT_EQ(c.move.tryPosition.col, 0);
}

}  // namespace
}  // namespace orb
