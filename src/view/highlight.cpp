#include "view/highlight.h"

#include <algorithm>

#include "board/looks.h"
#include "board/setup.h"
#include "engine/scene.h"
#include "view/destinations.h"
#include "view/pole_rays.h"

namespace orb {

void resetRanged(Controller& c) {
    c.REM = 0;
    // The online controllers clear only the first 100 entries.
    size_t n = std::min(c.rangedMoves.size(), size_t(c.profile.online() ? 100 : 120));
    std::fill_n(c.rangedMoves.begin(), n, 0);
}

void resetSpaceHighlights(Controller& c) {
    for (int r = 1; r <= 12; ++r)
        for (int col = 1; col <= 24; ++col) setCellShader(c, r, col, kShaderDiffuse);
    c.highLightMarker = cellName(12, 24);
}

void lightDestinations(Controller& c) {
    highlight::Scan s(c);
    highlight::runPoleRays(s);
    highlight::spaceHighlight(s);
}

}  // namespace orb
