// The attacked-cell and covered-cell tests.
#include <gtest/gtest.h>

#include "computer/cell_tests.h"
#include "fixture.h"

namespace orb::test {
namespace {

struct CellCase {
    const char* what;
    const Profile* profile;
    const char* pieces;
    ball::Cell cell;
    bool answer;  // attacked, or covered
    const char* selected;  // what `selected` names afterwards ("sentinel" when no trial ran)
};

// The kings stand far off unless a case places them elsewhere.
const char* const kKings = "whiteking 11 20, blackking 2 8, ";

const CellCase kAttacked[] = {
    {"a pawn diagonally beside", &profiles::singleInfinity, "whitepawn1 6 12", {5, 13}, true, "sentinel"},
    {"a pawn beside in its row", &profiles::singleInfinity, "whitepawn1 5 12", {5, 13}, false, "white_king"},
    {"a pawn across the column seam", &profiles::singleInfinity, "whitepawn1 6 1", {5, 24}, false, "white_king"},
    {"a pawn across the seam the other way", &profiles::singleInfinity, "whitepawn1 2 24", {1, 1}, false, "white_king"},
    {"a pawn on the polar row far across", &profiles::singleInfinity, "whitepawn1 1 12", {1, 1}, false, "white_king"},
    {"a delegate beside in its row", &profiles::singleInfinity, "whitedelegate1 5 14", {5, 13}, true, "sentinel"},
    {"a delegate diagonally beside", &profiles::singleInfinity, "whitedelegate1 6 14", {5, 13}, false, "white_king"},
    {"a rook across the column seam", &profiles::singleInfinity, "whiterook1 5 22", {5, 2}, true, "white_rook1"},
    {"a rook blocked by a piece", &profiles::singleInfinity, "whiterook1 5 22, blackpawn1 5 24", {5, 2}, false, "white_king"},
    {"the starting queen", &profiles::singlePlayer, "whitequeen0 3 3", {6, 6}, true, "white_queen0"},
    {"a knight over the pole", &profiles::singleInfinity, "whiteknight1 1 5", {2, 16}, true, "white_knight1"},
    {"a white piece defending another", &profiles::singleInfinity, "whitebishop1 3 3, whitepawn2 5 5", {5, 5}, true,
     "white_bishop1"},
    {"the king beside", &profiles::singlePlayer, "whiteking 6 13, blackking 2 2", {5, 12}, true, "white_king"},
};

TEST(AttackedCell, Cases) {
    for (const CellCase& k : kAttacked) {
        SCOPED_TRACE(k.what);
        ComputerBoard b(*k.profile);
        b.put(std::string(kKings) + k.pieces);
        Controller& c = b.c();
        c.selected = "sentinel";
        c.isDanger = false;
        EXPECT_EQ(b.run([&](Computer& cp) { return attacked(cp, k.cell); }), k.answer);
        EXPECT_EQ(c.isValid, !k.answer);
        EXPECT_EQ(c.isDanger, k.answer);
        EXPECT_EQ(c.selected, k.selected);
        if (c.selected != "sentinel") {
            EXPECT_EQ(c.selected2, cellName(k.cell.row, k.cell.col));
            EXPECT_EQ(c.turncolor, "black");
        }
    }
}

TEST(AttackedCell, NeverClearsTheDangerFlagNorMovesAPiece) {
    ComputerBoard b(profiles::singleInfinity);
    b.put("whiteking 11 20, blackking 2 8, whitepawn3 9 9");
    Controller& c = b.c();
    c.isDanger = true;
    const auto census = c.censusX;
    b.run([&](Computer& k) { return attacked(k, {5, 5}); });
    EXPECT_TRUE(c.isValid);
    EXPECT_TRUE(c.isDanger);
    EXPECT_EQ(c.censusX, census);
    EXPECT_EQ(c.currentPositionX, 11);  // the white king, tried last
    EXPECT_EQ(c.currentPositionY, 20);
    // A pawn that is not alive never attacks, whatever its entry holds.
    c.registry.at(b.id("whitepawn3"))->set(0, 6, 6);
    EXPECT_FALSE(b.run([&](Computer& k) { return attacked(k, {5, 5}); }));
}

const CellCase kCovered[] = {
    {"a pawn diagonally beside", &profiles::singleInfinity, "blackpawn2 4 14", {5, 13}, true, "sentinel"},
    {"a pawn across the column seam", &profiles::singleInfinity, "blackpawn2 4 24", {5, 1}, false, "black_king"},
    {"a rook across the column seam", &profiles::singleInfinity, "blackrook2 5 23", {5, 1}, true, "black_rook2"},
    {"a genie gives no cover", &profiles::singleInfinity, "blackgenie1 5 11", {5, 13}, false, "black_king"},
    {"a ghost gives no cover", &profiles::singleInfinity, "blackghost1 5 11", {5, 13}, false, "black_king"},
    {"queen 3", &profiles::singlePlayer, "blackqueen3 5 10", {5, 13}, true, "black_queen3"},
    {"the king beside", &profiles::singlePlayer, "blackking 6 13", {5, 13}, true, "black_king"},
};

TEST(CoveredCell, Cases) {
    for (const CellCase& k : kCovered) {
        SCOPED_TRACE(k.what);
        ComputerBoard b(*k.profile);
        b.put(std::string(kKings) + k.pieces);
        Controller& c = b.c();
        c.selected = "sentinel";
        c.isDanger = false;
        EXPECT_EQ(b.run([&](Computer& cp) { return covered(cp, k.cell); }), k.answer);
        EXPECT_EQ(c.isValid, k.answer);
        // Only a cover found by a trial move sets the danger flag.
        EXPECT_EQ(c.isDanger, k.answer && std::string(k.selected) != "sentinel");
        EXPECT_EQ(c.selected, k.selected);
    }
}

TEST(CoveredCell, LeavesOutThePieceSelected3NamesAsASubstringDoes) {
    ComputerBoard b(profiles::singlePlayer);
    b.put("whiteking 11 20, blackking 6 13, blackpawn1 4 14, blackpawn12 6 14");
    Controller& c = b.c();
    auto coveredWith = [&](const std::string& named) {
        Computer k(c);
        if (named != "") k.nameSelected3(b.id(named));
        return covered(k, {5, 13});
    };
    // "black_pawn12" holds "pawn1": neither pawn counts; the king does.
    EXPECT_TRUE(coveredWith("blackpawn12"));
    EXPECT_EQ(c.selected, "black_king");
    // Named in selected3, the king is not tried and nothing else covers.
    c.registry.at(b.id("blackpawn1"))->set(0, 0, 0);
    c.registry.at(b.id("blackpawn12"))->set(0, 0, 0);
    recordGrid(c);
    c.isDanger = true;
    EXPECT_FALSE(coveredWith("blackking"));
    EXPECT_TRUE(c.isDanger);  // as on entry
    EXPECT_TRUE(coveredWith(""));
}

}  // namespace
}  // namespace orb::test
