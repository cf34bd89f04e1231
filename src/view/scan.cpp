#include "view/scan.h"

#include <algorithm>

#include "board/cell_names.h"
#include "engine/engine.h"
#include "rules/validation.h"
#include "view/looks.h"

namespace orb::highlight {

namespace {

// The census slots the scans read: 0 to 119 offline, 0 to 99 online. Both
// take in every slot a rule set fills; the rest hold (0, 0).
size_t censusBound(const Position& c) {
    size_t bound = c.profile.online() ? 100 : 120;
    return std::min({bound, c.censusX().size(), c.censusY().size()});
}

}  // namespace

Scan::Scan(const Position& p, const std::optional<PieceId>& loaded, ball::Cell at, HighlightProbes& h, SceneRefs& s)
    : position(p), probes(h), scene(s), piece(loaded), from(at),
      kind(piece ? &kindRules(piece->kind) : nullptr) {
    if (piece) {
        own_ = sideCells(p, piece->side);
        enemy_ = sideCells(p, otherSide(piece->side));
    }
    entryCount_ = censusBound(p);
    for (size_t i = 0; i < entryCount_; ++i) {
        entries_[i] = {p.censusX()[i], p.censusY()[i]};
        census_.add(p.censusX()[i], p.censusY()[i]);
    }
}

bool Scan::opens(const Kinds& kinds) const {
    return piece && std::any_of(kinds.begin(), kinds.end(), [&](std::optional<Kind> k) { return k == piece->kind; });
}

void Scan::light(ball::Cell x) {
    probes.highLightMarker = cellName(x.row, x.col);
    setCellShader(scene, x.row, x.col, kShaderGlow);
}

void Scan::lightRecorded(ball::Cell x) {
    // The record holds at most 25 cells of one selection; it never fills.
    HighlightProbes& h = probes;
    if (h.REM >= 0 && static_cast<size_t>(h.REM) + 1 < h.rangedMoves.size()) {
        h.rangedMoves[static_cast<size_t>(h.REM++)] = x.row;
        h.rangedMoves[static_cast<size_t>(h.REM++)] = x.col;
    }
    light(x);
}

void Scan::log(const std::string& line) const {
    if (position.profile.online()) scene.engine.log().info(line);
}

}  // namespace orb::highlight
