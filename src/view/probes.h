#pragma once

#include <string>
#include <vector>

#include "board/cell_bits.h"
#include "board/profile.h"

namespace orb {

// The highlighting's probes, its cursor, the lit-cell record and the markers
// of the last moves: the cells they mark, whose objects their paint goes to.
// The record of cells lit by straight highlighting has the profile's length
// from the start, zero-filled.
struct HighlightProbes {
    explicit HighlightProbes(const Profile& p) : rangedMoves(static_cast<size_t>(p.rangedMovesLength), 0) {}

    int gothigh = 0, toohigh = 0, highLightX = 0, highLightY = 0;
    std::string highLightMarker;
    ball::Cell highLightMarker2, highLightMarker3, highLightMarker4, highLightMarker5;
    std::vector<int> rangedMoves;
    int REM = 0;
};

}  // namespace orb
