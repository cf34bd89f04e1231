#pragma once

#include <cstddef>
#include <cstdint>

#include "board/census.h"
#include "board/position.h"

namespace orb {

// Census slots written by hand, apart from the registry, as no step of the
// position writes them: the cells the move checks read follow only when told.
struct CensusByHand {
    static void write(Position& p, size_t slot, int32_t row, int32_t col) {
        p.censusX_[slot] = row;
        p.censusY_[slot] = col;
    }
    // The cells from the slots, as the steps that write slots set them.
    static void tell(Position& p) { p.censusCells_ = censusCellsOf(p.profile.rules, p.censusX_, p.censusY_); }
};

}  // namespace orb
