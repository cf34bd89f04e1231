// The own-piece test, the pawn and delegate step tests and the highlight probes.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace orb::test {
namespace {

// Every piece of the rule set, of one side: the slots the own-piece test compares.
std::vector<PieceId> slotList(const Profile& p, Side s) {
    std::vector<PieceId> out;
    for (const PieceId& id : scenePieces(p))
        if (id.side == s) out.push_back(id);
    return out;
}

TEST(Checkspot, RefusesACellHeldByAnyPieceOfTheSideTested) {
    for (const Profile* p : kAll) {
        Board b(*p);
        EXPECT_EQ(slotList(*p, Side::White).size(), p->infinity() ? 62u : 40u);
        for (Side s : kSides)
            for (const PieceId& id : slotList(*p, s)) {
                b.clear();
                b.place(id, {7, 9});
                for (const char* colour : {"white", "black"}) {
                    b.c.turncolor = colour;
                    b.c.tryPositionX = 7;
                    b.c.tryPositionY = 9;
                    b.c.isValid = true;
                    checkspot(b.c, b.c);
                    EXPECT_EQ(b.c.isValid, colour != sideWord(s)) << p->name << " " << pieceKey(*p, id) << " " << colour;
                }
            }
    }
}

TEST(Checkspot, NeverRaisesAndIgnoresPiecesOffTheBoardAndOtherColourWords) {
    for (const Profile* p : kAll) {
        Board b(*p);
        b.place({Side::White, Kind::Rook, 1}, {7, 9});
        b.c.registry.at({Side::White, Kind::Pawn, 1})->set(0, 1200, 1200);  // promoted
        b.c.tryPositionX = 7;
        b.c.tryPositionY = 9;
        for (const char* colour : {"White", "", "whites", "black"}) {
            b.c.turncolor = colour;
            b.c.isValid = true;
            checkspot(b.c, b.c);
            EXPECT_TRUE(b.c.isValid) << p->name << " \"" << colour << "\"";
        }
        b.c.turncolor = "white";
        b.c.tryPositionX = 5;
        b.c.isValid = false;
        checkspot(b.c, b.c);
        EXPECT_FALSE(b.c.isValid) << p->name;
        // A captured piece's entry (0, 0) and the promoted pawn's (1200, 1200) hold no cell.
        for (Cell at : {Cell{0, 0}, Cell{1200, 1200}}) {
            b.c.tryPositionX = at.row;
            b.c.tryPositionY = at.col;
            b.c.isValid = true;
            checkspot(b.c, b.c);
            EXPECT_TRUE(b.c.isValid) << p->name << " " << at;
        }
    }
}

TEST(StepTests, KillOnlyRaisesAndPassOnlyLowersOnItsOwnPattern) {
    Board b(profiles::aloneClassic);
    struct Case {
        Cell from, to;
        bool orthogonal, diagonal;
    };
    for (const Case& k : {Case{{1, 5}, {1, 17}, true, false}, Case{{1, 5}, {1, 16}, false, true},
                          Case{{5, 24}, {6, 1}, false, true}, Case{{5, 24}, {5, 1}, true, false},
                          Case{{6, 8}, {8, 8}, false, false}, Case{{12, 7}, {1, 7}, false, false}}) {
        b.c.currentPositionX = k.from.row;
        b.c.currentPositionY = k.from.col;
        b.c.tryPositionX = k.to.row;
        b.c.tryPositionY = k.to.col;
        for (bool before : {false, true}) {
            auto after = [&](void (*test)(MoveUnderTest&)) {
                b.c.isValid = before;
                test(b.c);
                return b.c.isValid;
            };
            EXPECT_EQ(after(pawnKill), before || k.diagonal) << k.from << " to " << k.to;
            EXPECT_EQ(after(delegatePass), before && !k.diagonal) << k.from << " to " << k.to;
            EXPECT_EQ(after(delegateKill), before || k.orthogonal) << k.from << " to " << k.to;
            EXPECT_EQ(after(pawnPass), before && !k.orthogonal) << k.from << " to " << k.to;
        }
    }
}

TEST(Probes, OwnReportsTheSelectedColourAndOtherTheSideNotToMove) {
    for (const Profile* p : kAll) {
        Board b(*p);
        b.place({Side::White, Kind::Rook, 1}, {5, 5});
        b.place({Side::White, Kind::Pawn, 2}, {5, 6});
        b.place({Side::Black, Kind::Knight, 1}, {6, 6});
        b.c.chosenPiece = "whiterook1";
        b.c.turncolor = "white";
        EXPECT_TRUE(checkForOwn(b.c, b.c, b.c, {5, 5})) << p->name;  // its own cell
        EXPECT_EQ(b.c.toohigh, 1);
        EXPECT_TRUE(checkForOwn(b.c, b.c, b.c, {5, 6}));
        EXPECT_FALSE(checkForOwn(b.c, b.c, b.c, {6, 6}));
        EXPECT_EQ(b.c.toohigh, 0);  // the last probe's answer only
        EXPECT_FALSE(checkForOwn(b.c, b.c, b.c, {5, 7}));
        EXPECT_FALSE(checkForOwn(b.c, b.c, b.c, {6, 5}));  // its column, another row
        EXPECT_TRUE(checkForOther(b.c, b.c, b.c, {6, 6}));
        EXPECT_EQ(b.c.gothigh, 1);
        EXPECT_FALSE(checkForOther(b.c, b.c, b.c, {5, 6}));
        EXPECT_EQ(b.c.gothigh, 0);
        // A piece of the side not to move selected: both report that side.
        b.c.chosenPiece = "blackknight1";
        EXPECT_TRUE(checkForOwn(b.c, b.c, b.c, {6, 6}));
        EXPECT_TRUE(checkForOther(b.c, b.c, b.c, {6, 6}));
        EXPECT_FALSE(checkForOwn(b.c, b.c, b.c, {5, 5}));
        // Black to move: the other side is white, whatever is selected.
        b.c.turncolor = "black";
        EXPECT_TRUE(checkForOther(b.c, b.c, b.c, {5, 5}));
        EXPECT_FALSE(checkForOther(b.c, b.c, b.c, {6, 6}));
        // No colour word: nothing is reported.
        b.c.chosenPiece = "dang";
        b.c.turncolor = "Black";
        EXPECT_FALSE(checkForOwn(b.c, b.c, b.c, {5, 5}));
        EXPECT_FALSE(checkForOther(b.c, b.c, b.c, {5, 5}));
        EXPECT_FALSE(checkForOther(b.c, b.c, b.c, {6, 6}));
    }
}

TEST(Probes, APromotedPieceIsReportedThroughItsNewSlot) {
    Board b(profiles::singleInfinity);
    b.c.chosenPiece = "whitequeen3";
    b.c.registry.at({Side::White, Kind::Pawn, 3})->set(0, 1200, 1200);
    b.place({Side::White, Kind::Queen, 3}, {12, 4});
    b.c.registry.at({Side::White, Kind::Delegate, 2})->set(0, 0, 0);
    b.place({Side::White, Kind::Genie, 2}, {1, 8});
    EXPECT_TRUE(checkForOwn(b.c, b.c, b.c, {12, 4}));
    EXPECT_TRUE(checkForOwn(b.c, b.c, b.c, {1, 8}));
    EXPECT_FALSE(checkForOwn(b.c, b.c, b.c, {0, 0}));
}

}  // namespace
}  // namespace orb::test
