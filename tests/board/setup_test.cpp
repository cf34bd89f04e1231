/*
 * Checks the board as a started game leaves it: cell names and angles, the entries of the pieces,
 * the places of their scene objects and the census arrays read by slot. Tests of cell names and
 * angles call free functions, while the others build a Game for a profile and read its
 * controller's position. Where a table mixes profiles, one Game per profile is built on first use
 * and shared, which works because those tests only read. Tests that write do so through
 * Position::Edit on a Game of their own, and read the census after the edit has ended.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <glm/geometric.hpp>

#include "board/cell_angles.h"
#include "board/cell_names.h"
#include "board/census.h"
#include "board/layout.h"
#include "support/game.h"

namespace orb {
namespace {

using test::field;
using test::Game;

// A cell object's name gives its cell back; nothing else names one.
TEST(CellNames, EveryCellsNameAndNothingElseGivesACell) {
    for (int row = 1; row <= 12; ++row)
        for (int col = 1; col <= 24; ++col) EXPECT_EQ(cellFromName(cellName(row, col)), (ball::Cell{row, col}));
    // The refused names lie just outside the 12 by 24 board, lack a part, carry extra text or pad
    // with a zero. Taking "row01col1" would give one cell two names.
    for (const char* name : {"row0col0", "row13col1", "row1col25", "row01col1", "row1col01", "row1col1x", "xrow1col1",
                             "row1", "rowcol", "row123col1", "white_pawn1", ""})
        EXPECT_FALSE(cellFromName(name)) << name;
}

TEST(CellAngleGrid, RowAndColumnAngles) {
    // Row angles are neither evenly spaced nor an exact mirror: rows 1 and 12 are -79 and 79, but
    // row 2 is -68 and row 11 is 67. Exact values are therefore listed instead of worked out.
    const std::pair<int, float> rows[] = {{1, -79}, {2, -68}, {3, -53}, {6, -8}, {7, 7}, {11, 67}, {12, 79}};
    for (auto [r, a] : rows) EXPECT_EQ(rowAngle(r), a) << "row " << r;
    // Columns are 15 degrees apart with 0 at column 13, so column 2 is (2 - 13) * 15 = -165.
    // Column 1 would be -180 by that sum and is given as 180.
    const std::pair<int, float> cols[] = {{1, 180}, {2, -165}, {12, -15}, {13, 0}, {14, 15}, {24, 165}};
    for (auto [c, a] : cols) EXPECT_EQ(columnAngle(c), a) << "column " << c;
    // EXPECT_EQ takes -0.0f and 0.0f as equal, so the sign needs a check of its own.
    EXPECT_FALSE(std::signbit(columnAngle(13)));  // positive zero
    for (int c = 1; c <= 24; ++c) {
        // The remainder wraps column 24 round to 1, a step from 165 to 180. The one step of -345
        // is from column 1 to 2, from 180 to -165.
        float step = columnAngle(c % 24 + 1) - columnAngle(c);
        EXPECT_TRUE(step == 15.0f || step == -345.0f) << "after column " << c;
    }
}

TEST(CellAngleGrid, StartFillsEveryRowAndTheSentinels) {
    Game g(profiles::singlePlayer);
    Controller& c = g.c();
    for (int r = 1; r <= 12; ++r) {
        // Each row has 25 places so that columns 1 to 24 index it directly; place 0 repeats column
        // 1.
        ASSERT_EQ(c.position.rowcol()[static_cast<size_t>(r)].size(), 25u);
        EXPECT_EQ(c.position.rowcol()[static_cast<size_t>(r)][0], c.position.rowcol()[static_cast<size_t>(r)][1]);
        for (int col = 1; col <= 24; ++col)
            EXPECT_EQ(c.position.rowcol()[static_cast<size_t>(r)][static_cast<size_t>(col)], cellAngles(r, col));
    }
    // The row angle is x and the column angle is y: row 5 gives -23, and column 15 gives (15 - 13)
    // * 15 = 30.
    EXPECT_EQ(c.position.rowcol()[5][15], glm::vec3(-23, 30, 0));
    EXPECT_EQ(c.position.rowcol()[5][3], glm::vec3(-23, -150, 0));
    EXPECT_EQ(c.position.rowcol()[12][1], glm::vec3(79, 180, 0));
    for (const char* name : {"selected", "selected2", "spot", "spays"}) EXPECT_EQ(field(c, name), "dang") << name;
}

struct LayoutCase {
    const Profile* profile;
    const char* key;
    int row, col;
};

TEST(StartingLayout, PiecesStandOnTheirRuleSetsCells) {
    // The keys are those pieceKey gives under each profile, so the starting queen is "whitequeen0"
    // in aloneInfinity but "whitequeen" in gamestart. Numbers also stand elsewhere by profile:
    // white pawn 6 is at 6,11 in singlePlayer and at 6,15 in gamestart.
    const LayoutCase cases[] = {
        {&profiles::aloneInfinity, "whiteking", 6, 13},     {&profiles::aloneInfinity, "blackking", 6, 1},
        {&profiles::aloneInfinity, "whitequeen0", 7, 13},   {&profiles::aloneInfinity, "blackqueen0", 7, 1},
        {&profiles::aloneInfinity, "whiteghost1", 5, 12},   {&profiles::aloneInfinity, "blackninja1", 8, 2},
        {&profiles::aloneInfinity, "whitedelegate9", 9, 12}, {&profiles::aloneInfinity, "blackpawn1", 5, 3},
        {&profiles::singlePlayer, "whitepawn6", 6, 11},     {&profiles::singlePlayer, "whiterook1", 5, 14},
        {&profiles::singlePlayer, "blackrook1", 5, 2},      {&profiles::singlePlayer, "whitepawn10", 4, 13},
        {&profiles::aloneClassic, "blackpawn14", 9, 24},    {&profiles::gamestart, "whitepawn1", 6, 11},
        {&profiles::gamestart, "whitepawn6", 6, 15},        {&profiles::gamestart, "whiterook1", 5, 12},
        {&profiles::gamestart, "blackrook1", 5, 2},         {&profiles::gamestart, "blackrook3", 5, 24},
        {&profiles::gamestart, "whitebishop1", 5, 13},      {&profiles::gamestart, "whiteknight1", 6, 12},
        {&profiles::gamestart, "whitequeen", 7, 13},        {&profiles::gamestart, "blackking", 6, 1},
    };
    std::map<const Profile*, std::unique_ptr<Game>> games;
    for (const auto& k : cases) {
        auto& g = games[k.profile];
        if (!g) g = std::make_unique<Game>(*k.profile);
        SCOPED_TRACE(std::string(k.profile->name) + " " + k.key);
        const Entry* found = nullptr;
        // Scanning the declared pieces for the key tests its spelling along with the cell. A key
        // that no piece has leaves found null, and the assertion then ends the whole test, later
        // cases included.
        for (const PieceId& id : g->c().position.registry().declared())
            if (pieceKey(*k.profile, id) == k.key) found = g->c().position.registry().at(id);
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, (Entry{{1, k.row, k.col}}));
    }
}

TEST(StartingLayout, CountsAndEmptyCellsOfEachController) {
    for (int i = 0; i < kProfileCount; ++i) {
        const Profile& p = *allProfiles()[i];
        SCOPED_TRACE(p.name);
        Game g(p);
        std::map<Side, int> placed, zero;
        std::set<std::pair<int, int>> cells;
        for (const PieceId& id : g.c().position.registry().declared()) {
            const Entry& e = *g.c().position.registry().at(id);
            if (e.alive()) {
                ++placed[id.side];
                cells.insert({e.row(), e.col()});
            } else {
                // A piece not on the board at the start must have row and column zero too, not
                // just a cleared alive flag.
                EXPECT_EQ(e, Entry{});
                ++zero[id.side];
            }
        }
        int expectPlaced = p.infinity() ? 30 : 26, expectZero = p.infinity() ? 33 : 23;
        for (Side s : kSides) {
            EXPECT_EQ(placed[s], expectPlaced);
            EXPECT_EQ(zero[s], expectZero);
        }
        // Two pieces on one cell would make the set smaller than the 60 or 52 pieces placed.
        EXPECT_EQ(cells.size(), static_cast<size_t>(2 * expectPlaced));
        // Six rows by ten columns make 60 cells, as many as Infinity places. Classic leaves the
        // eight corners of the two blocks empty, 60 - 8 = 52, so with the count above no piece can
        // stand outside them.
        for (int r = 4; r <= 9; ++r)
            for (int col : {11, 12, 13, 14, 15, 23, 24, 1, 2, 3}) {
                bool corner = (r == 4 || r == 9) && (col == 11 || col == 15 || col == 23 || col == 3);
                bool expectEmpty = p.classic() && corner;
                EXPECT_EQ(cells.count({r, col}) == 0, expectEmpty) << "cell " << r << "," << col;
            }
    }
}

TEST(StartingLayout, ClassicBlackPiecesMirrorWhiteTwelveColumnsAway) {
    // gamestart is left out because its numbers do not pair up this way: white rook 1 stands in
    // column 12, but black rook 1 in column 2, not 24.
    for (const Profile* p : {&profiles::singlePlayer, &profiles::aloneClassic, &profiles::aloneInfinity}) {
        Game g(*p);
        for (const Placement& pl : startingPlacements(*p)) {
            if (pl.id.side != Side::White) continue;
            const Entry* b = g.c().position.registry().at(Side::Black, pl.id.kind, pl.id.n);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->row(), pl.row);
            EXPECT_EQ(b->col(), oppositeColumn(pl.col));
        }
    }
}

TEST(ModelPlacement, EveryPieceStandsOnTheCellItsEntryNames) {
    for (int i = 0; i < kProfileCount; ++i) {
        const Profile& p = *allProfiles()[i];
        SCOPED_TRACE(p.name);
        Game g(p);
        for (const PieceId& id : g.c().position.registry().declared()) {
            const Entry& e = *g.c().position.registry().at(id);
            // Entries that are not alive hold row 0 and column 0, which name no cell to compare
            // with.
            if (!e.alive()) continue;
            glm::vec3 piece = g.object(objectName(p, id)).worldPosition();
            glm::vec3 cell = g.object(cellName(e.row(), e.col())).worldPosition();
            EXPECT_LT(glm::length(piece - cell), 1e-4f) << objectName(p, id);
        }
    }
}

TEST(ModelPlacement, SurplusAndSparePiecesAreParked) {
    Game inf(profiles::aloneInfinity);
    for (const char* name : {"bone_white_pawn10", "bone_black_knight3", "bone_white_queen1", "bone_black_genie9"}) {
        Object& o = inf.object(name);
        EXPECT_EQ(o.worldPosition(), glm::vec3(1200.0f)) << name;
        EXPECT_EQ(o.localEuler, glm::vec3(0.0f)) << name;  // parking keeps the angles
    }
    // A standing piece takes the angles of its cell: the king on 6,13 has row angle -8 and column
    // angle 0. The online queen below, on 7,13, has 7 and 0 likewise.
    EXPECT_EQ(inf.object("bone_white_king").localEuler, glm::vec3(-8, 0, 0));
    Game online(profiles::gamestart);
    EXPECT_EQ(online.object("bone_white_queen14").worldPosition(), glm::vec3(1000.0f));
    EXPECT_EQ(online.object("bone_white_queen").localEuler, glm::vec3(7, 0, 0));
}

TEST(Census, SlotsAndOffsetsOfBothRuleSets) {
    struct SlotCase {
        const Profile* profile;
        int slot, row, col;
    };
    // A black slot is the white one plus the side's count: the kings are at 29 and 29 + 48 = 77 in
    // Infinity, at 25 and 25 + 26 = 51 in Classic. Slots 96 and 52 lie just past both sides and
    // stay zero.
    const SlotCase cases[] = {
        {&profiles::aloneInfinity, 0, 5, 15},  {&profiles::aloneInfinity, 28, 7, 13},
        {&profiles::aloneInfinity, 29, 6, 13}, {&profiles::aloneInfinity, 48, 5, 3},
        {&profiles::aloneInfinity, 77, 6, 1},  {&profiles::aloneInfinity, 24, 5, 12},  // ghost
        {&profiles::aloneInfinity, 25, 7, 14}, {&profiles::aloneInfinity, 26, 8, 14},  // jester, ninja
        {&profiles::aloneInfinity, 27, 6, 12}, {&profiles::aloneInfinity, 30, 0, 0},   // matador, queen 1
        {&profiles::aloneInfinity, 47, 0, 0},  {&profiles::aloneInfinity, 96, 0, 0},
        {&profiles::singlePlayer, 0, 5, 15},   {&profiles::singlePlayer, 24, 7, 13},
        {&profiles::singlePlayer, 25, 6, 13},  {&profiles::singlePlayer, 26, 5, 3},
        {&profiles::singlePlayer, 51, 6, 1},   {&profiles::singlePlayer, 52, 0, 0},
        {&profiles::gamestart, 0, 6, 11},      {&profiles::gamestart, 24, 7, 13},
        {&profiles::gamestart, 14, 5, 12},     {&profiles::gamestart, 40, 5, 2},
    };
    std::map<const Profile*, std::unique_ptr<Game>> games;
    for (const auto& k : cases) {
        auto& g = games[k.profile];
        if (!g) g = std::make_unique<Game>(*k.profile);
        EXPECT_EQ(g->c().position.censusX()[static_cast<size_t>(k.slot)], k.row) << k.profile->name << " slot " << k.slot;
        EXPECT_EQ(g->c().position.censusY()[static_cast<size_t>(k.slot)], k.col) << k.profile->name << " slot " << k.slot;
    }
    // Black's slots are white's plus the side's count.
    for (RuleSet rules : {RuleSet::Infinity, RuleSet::Classic}) {
        const auto& slots = censusSlots(rules);
        size_t perSide = rules == RuleSet::Infinity ? 48 : 26;
        // Infinity's 96 slots are exactly two sides of 48. Classic's 80 go beyond its two sides of
        // 26, and the loop compares only the first 52.
        ASSERT_EQ(slots.size(), rules == RuleSet::Infinity ? 96u : 80u);
        for (size_t i = 0; i < perSide; ++i) {
            EXPECT_EQ(slots[i].side, Side::White);
            EXPECT_EQ(slots[i + perSide].side, Side::Black);
            EXPECT_EQ(slots[i + perSide].kind, slots[i].kind);
            EXPECT_EQ(slots[i + perSide].n, slots[i].n);
        }
    }
}

TEST(Census, FilledSlotsAfterStartAndRebuildAfterChanges) {
    Game g(profiles::aloneInfinity);
    Controller& c = g.c();
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < kCensusLength; ++i) {
        // White fills slots 0 to 29 and black 48 to 77; the slots between and after them belong to
        // no placed piece and must read 0,0.
        bool used = (i < 30) || (i >= 48 && i < 78);
        auto cell =
            std::make_pair(c.position.censusX()[static_cast<size_t>(i)], c.position.censusY()[static_cast<size_t>(i)]);
        if (used) {
            cells.insert(cell);
        } else {
            EXPECT_EQ(cell, std::make_pair(0, 0)) << i;
        }
    }
    EXPECT_EQ(cells.size(), 60u);
    // A capture empties its slot; nothing is compacted. A promoted pawn offline
    // keeps the values its entry holds, whatever its alive flag.
    Position::Edit(c.position, c.engine.log()).set({Side::White, Kind::Rook, 2}, 0, 0, 0);
    Position::Edit(c.position, c.engine.log()).set({Side::White, Kind::Pawn, 3}, 0, 1200, 1200);
    // Each of these edits is a temporary that ends with its statement, so the census is already
    // rebuilt when the checks below read it.
    Position::Edit(c.position, c.engine.log()).set({Side::White, Kind::Queen, 3}, 1, 5, 6);
    // Rook 2 has slot 19, which stays empty while slot 18 before it keeps its row. Pawn 3 has slot
    // 2 and still shows 1200 with its alive flag at 0; queen 3 has slot 32.
    EXPECT_EQ(c.position.censusX()[19], 0);
    EXPECT_EQ(c.position.censusX()[18], 5);
    EXPECT_EQ(c.position.censusX()[2], 1200);
    EXPECT_EQ(c.position.censusY()[32], 6);
}

// An edit of the entries ends with the census rebuilt, which online Classic
// logs, an edit that wrote nothing too.
TEST(Census, OnlineClassicLogsEveryRebuild) {
    Game g(profiles::gamestart);
    // Draining first drops the lines written during the start, so that only those of the two edits
    // are counted.
    g.engine().log().drain();
    // The edit lives for one pass of the loop, so two passes end two edits and must log two lines.
    for (int i = 0; i < 2; ++i) Position::Edit rebuilt(g.c().position, g.c().engine.log());
    auto lines = g.engine().log().drain();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "grid recorded");
    Game offline(profiles::aloneClassic);
    offline.engine().log().drain();
    { Position::Edit rebuilt(offline.c().position, offline.c().engine.log()); }
    EXPECT_TRUE(offline.engine().log().drain().empty());
}

}  // namespace
}  // namespace orb
