/*
 * Clears the traces of the last selection and lights the cells of the next one, its rays and
 * section scans drawing on one shared Scan.
 */
#include "view/highlight.h"

#include <algorithm>

#include "board/cell_names.h"
#include "engine/scene.h"
#include "view/destinations.h"
#include "view/looks.h"
#include "view/pole_rays.h"

namespace orb {

void resetRanged(HighlightProbes& c, const Profile& p) {
    c.REM = 0;
    // The online controllers clear only the first 100 entries.
    size_t n = std::min(c.rangedMoves.size(), size_t(p.online() ? 100 : 120));
    // Entries past n keep their values; with REM back at 0, lightRecorded writes from index 0
    // again.
    std::fill_n(c.rangedMoves.begin(), n, 0);
}

void resetSpaceHighlights(HighlightProbes& h, SceneRefs& scene) {
    for (int r = 1; r <= 12; ++r)
        for (int col = 1; col <= 24; ++col) setCellShader(scene, r, col, kShaderDiffuse);
    h.highLightMarker = cellName(12, 24);
}

void lightDestinations(const Position& p, const std::optional<PieceId>& loaded, ball::Cell at, HighlightProbes& h,
                       SceneRefs& scene) {
    // Occupancy is copied here, so the board must not change before both passes finish.
    highlight::Scan s(p, loaded, at, h, scene);
    highlight::runPoleRays(s);
    highlight::spaceHighlight(s);
}

}  // namespace orb
