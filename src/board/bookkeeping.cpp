#include "board/bookkeeping.h"

#include <algorithm>

namespace orb {

namespace {

struct DirectionTable {
    std::vector<std::vector<int>> Controller::*table;
    size_t width;
    int firstRow, lastRow;  // rows the reset clears (entries 0..4)
    bool infinityOnly;
};

// The Infinity order of the start: jester, matador, ghost, ninja, genie, rook, bishop, queen.
const DirectionTable kTables[] = {
    {&Controller::jesterTriedDirections, 5, 1, 3, true},  {&Controller::matadorTriedDirections, 5, 1, 3, true},
    {&Controller::ghostTriedDirections, 5, 1, 3, true},   {&Controller::ninjaTriedDirections, 5, 1, 3, true},
    {&Controller::genieTriedDirections, 15, 0, 14, true}, {&Controller::rookTriedDirections, 5, 1, 4, false},
    {&Controller::bishopTriedDirections, 5, 1, 3, false}, {&Controller::queenTriedDirections, 15, 0, 14, false},
};

struct TriedFlags {
    std::vector<int> Controller::*flags;
    int first, last;
    bool infinityOnly;
};

const TriedFlags kTried[] = {
    {&Controller::rookTried, 1, 4, false},    {&Controller::bishopTried, 1, 3, false},
    {&Controller::queenTried, 0, 14, false},  {&Controller::ninjaTried, 1, 3, true},
    {&Controller::ghostTried, 1, 3, true},    {&Controller::genieTried, 0, 14, true},
    {&Controller::matadorTried, 1, 3, true},  {&Controller::jesterTried, 1, 3, true},
};

bool applies(const Controller& c, bool infinityOnly) { return c.profile.offline() && (!infinityOnly || c.profile.infinity()); }

}  // namespace

void initTriedDirections(Controller& c) {
    for (const auto& t : kTables) {
        if (!applies(c, t.infinityOnly)) continue;
        for (auto& row : c.*t.table) row.assign(t.width, 0);
    }
}

void resetTriedDirections(Controller& c) {
    for (const auto& t : kTables) {
        if (!applies(c, t.infinityOnly)) continue;
        auto& table = c.*t.table;
        for (int r = t.firstRow; r <= t.lastRow && r < static_cast<int>(table.size()); ++r) {
            auto& row = table[static_cast<size_t>(r)];
            std::fill_n(row.begin(), std::min<size_t>(5, row.size()), 0);
        }
    }
}

void resetTried(Controller& c) {
    for (const auto& t : kTried) {
        if (!applies(c, t.infinityOnly)) continue;
        auto& flags = c.*t.flags;
        for (int i = t.first; i <= t.last && i < static_cast<int>(flags.size()); ++i) flags[static_cast<size_t>(i)] = 0;
    }
}

void resetSelectionBookkeeping(Controller& c) {
    auto clear = [](std::vector<int>& v, int first, int last) {
        for (int i = first; i <= last && i < static_cast<int>(v.size()); ++i) v[static_cast<size_t>(i)] = 0;
    };
    clear(c.spunned, 0, 29);
    clear(c.knightTried, 1, 3);
    clear(c.rookTried, 1, 4);
    clear(c.bishopTried, 1, 3);
    clear(c.ghostTried, 1, 3);
    clear(c.ninjaTried, 1, 3);
    clear(c.jesterTried, 1, 3);
    clear(c.queenTried, 0, 14);
    clear(c.genieTried, 0, 14);
}

}  // namespace orb
