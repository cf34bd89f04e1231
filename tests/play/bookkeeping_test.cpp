// The computer's marks: sizes and resets from one table.
#include <gtest/gtest.h>

#include "play/bookkeeping.h"
#include "support/game.h"

namespace orb {
namespace {

using test::Game;

// Overwrites the marks with one value, so that after a reset a slot still holding v is one the
// reset left alone. A kind without lists in the profile has nothing to fill, as the loops then run
// over empty ranges.
void fill(ComputerMarks& m, int v) {
    for (Kind k : kKinds) {
        for (auto* list : {&m.locked[k], &m.protect[k], &m.tried[k]}) std::fill(list->begin(), list->end(), v);
        for (auto& row : m.directions[k]) std::fill(row.begin(), row.end(), v);
    }
    m.kingLocked = v;
    std::fill(m.spunned.begin(), m.spunned.end(), v);
}

TEST(Marks, LockResetClearsEverySlotInUseOfBothRuleSets) {
    for (const Profile* p : {&profiles::singleInfinity, &profiles::singlePlayer}) {
        SCOPED_TRACE(p->name);
        Game g(*p);
        Controller& c = g.c();
        fill(c.computer.marks, 1);
        resetLockedPieces(c.computer);
        EXPECT_EQ(c.computer.marks.kingLocked, 0);
        for (Kind k : kKinds) {
            const auto& locked = c.computer.marks.locked[k];
            // A kind that is not in the rule set has empty lists, and indexing them below would
            // run out of range.
            if (locked.empty()) continue;
            // Every piece number of the kind; the lists' spare ends stay.
            const int last = k == Kind::Queen ? 14 : k == Kind::Pawn ? 14 : k == Kind::Genie || k == Kind::Delegate ? 9
                             : k == Kind::Rook ? 4 : k == Kind::Bishop || k == Kind::Knight ? 3 : 1;
            // The bound is inclusive: for a queen, numbers 0 to 14 are read, which is 15 slots.
            for (int n = 0; n <= last; ++n) {
                EXPECT_EQ(locked[static_cast<size_t>(n)], 0) << kindWord(k) << n;
                EXPECT_EQ(c.computer.marks.protect[k][static_cast<size_t>(n)], 0) << kindWord(k) << n;
            }
        }
        // Slot 15 lies just past the last queen number, so it still holds the 1 from fill().
        EXPECT_EQ(c.computer.marks.locked[Kind::Queen][15], 1);
        EXPECT_EQ(c.computer.marks.tried[Kind::Rook][1], 1);  // tried flags are not locks
    }
    Game classic(profiles::singlePlayer);
    EXPECT_TRUE(classic.c().computer.marks.locked[Kind::Ghost].empty());
}

TEST(Marks, TriedAndDirectionResetsClearTheirOwnSlots) {
    Game g(profiles::singleInfinity);
    Controller& c = g.c();
    fill(c.computer.marks, 1);
    resetTried(c.computer, Kind::Queen);
    resetTried(c.computer, Kind::Genie);
    resetTried(c.computer, Kind::Rook);
    EXPECT_EQ(c.computer.marks.tried[Kind::Queen], std::vector<int>(15, 0));  // the starting queen's slot 0 too
    EXPECT_EQ(c.computer.marks.tried[Kind::Genie], std::vector<int>(15, 0));
    // The rook's slot 0 keeps the filled 1 and only 1 to 4 are cleared, unlike the queen and the
    // genie, whose reset starts at slot 0.
    EXPECT_EQ(c.computer.marks.tried[Kind::Rook], (std::vector<int>{1, 0, 0, 0, 0}));
    resetDirections(c.computer, Kind::Queen);
    for (const auto& row : c.computer.marks.directions[Kind::Queen]) {
        // Only the first five entries of a row are compared with zero; entry 5 marks where the
        // reset stops.
        EXPECT_EQ(std::vector<int>(row.begin(), row.begin() + 5), std::vector<int>(5, 0));
        EXPECT_EQ(row[5], 1);  // entries 5 to 14 are never used
    }
}

TEST(Marks, APersonsSelectionAgainstTheInfinityComputerClearsAllTriedFlagsButTheMatadors) {
    Game g(profiles::singleInfinity);
    Controller& c = g.c();
    fill(c.computer.marks, 1);
    resetSelectionBookkeeping(c.computer);
    EXPECT_EQ(c.computer.marks.spunned, std::vector<int>(30, 0));
    // These kinds are sampled at slot 1, while the queen and the genie below are sampled at slot
    // 0, which their resets clear too.
    for (Kind k : {Kind::Knight, Kind::Rook, Kind::Bishop, Kind::Ghost, Kind::Ninja, Kind::Jester})
        EXPECT_EQ(c.computer.marks.tried[k][1], 0) << kindWord(k);
    EXPECT_EQ(c.computer.marks.tried[Kind::Queen][0], 0);
    EXPECT_EQ(c.computer.marks.tried[Kind::Genie][0], 0);
    // The matador's flag keeps the 1 from fill(), which tells a selective reset from one that
    // wipes the whole table.
    EXPECT_EQ(c.computer.marks.tried[Kind::Matador][1], 1);
}

}  // namespace
}  // namespace orb
