// The own-piece test.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace orb::test {
namespace {

// Every piece of the rule set, of one side: the slots the own-piece test compares.
std::vector<PieceId> slotList(const Profile& p, Side s) {
    std::vector<PieceId> out;
    // Both colours come from the one scene list, so the filter by side is what lets the test below
    // name the side that must be refused.
    for (const PieceId& id : scenePieces(p))
        if (id.side == s) out.push_back(id);
    return out;
}

TEST(Checkspot, RefusesACellHeldByAnyPieceOfTheSideTested) {
    for (const Profile* p : kAll) {
        Board b(*p);
        // Guards the loops below: an empty or short list would leave pieces untested and still
        // pass.
        EXPECT_EQ(slotList(*p, Side::White).size(), p->infinity() ? 62u : 40u);
        for (Side s : kSides)
            for (const PieceId& id : slotList(*p, s)) {
                // Without this the piece tried before would still stand on (7, 9), and the white
                // ones would go on refusing White while black pieces are tried.
                b.clear();
                b.place(id, {7, 9});
                for (Side colour : kSides) {
                    b.c.move.turncolor = colour;
                    b.c.move.tryPosition = {7, 9};
                    EXPECT_EQ(b.spot(), colour == s)
                        << p->name << " " << pieceKey(*p, id) << " " << sideWord(colour);
                }
            }
    }
}

TEST(Checkspot, NeverRaisesAndIgnoresPiecesOffTheBoardAndOtherColourWords) {
    for (const Profile* p : kAll) {
        Board b(*p);
        b.place({Side::White, Kind::Rook, 1}, {7, 9});
        {
            Position::Edit board(b.c.position, b.c.engine.log());
            board.set({Side::White, Kind::Pawn, 1}, 0, 1200, 1200);  // promoted
        }
        b.c.move.tryPosition = {7, 9};
        for (const std::optional<Side> colour : {std::optional<Side>(), std::optional(Side::Black)}) {
            b.c.move.turncolor = colour;
            EXPECT_FALSE(b.spot()) << p->name << " " << (colour ? sideWord(*colour) : "none");
        }
        // Stays White to the end of the pass, so the off-board entries tried last are compared
        // with the side that owns them.
        b.c.move.turncolor = Side::White;
        EXPECT_TRUE(b.spot()) << p->name;
        // Only the row changes; column 9 still matches the rook, so a test of the column alone
        // would fail here.
        b.c.move.tryPosition.row = 5;
        EXPECT_FALSE(b.spot()) << p->name;
        // A captured piece's entry (0, 0) and the promoted pawn's (1200, 1200) hold no cell.
        for (Cell at : {Cell{0, 0}, Cell{1200, 1200}}) {
            b.c.move.tryPosition = at;
            EXPECT_FALSE(b.spot()) << p->name << " " << at;
        }
    }
}

}  // namespace
}  // namespace orb::test
