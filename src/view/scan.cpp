#include "view/scan.h"

#include <algorithm>

#include "board/looks.h"
#include "board/setup.h"
#include "engine/engine.h"
#include "rules/validation.h"

namespace orb::highlight {

namespace {

// The census slots the scans read: 0 to 119 offline, 0 to 99 online. Both
// take in every slot a rule set fills; the rest hold (0, 0).
size_t censusBound(const Controller& c) {
    size_t bound = c.profile.online() ? 100 : 120;
    return std::min({bound, c.censusX.size(), c.censusY.size()});
}

std::optional<Side> sideOfKey(std::string_view key) {
    for (Side s : kSides)
        if (key.find(sideWord(s)) != std::string_view::npos) return s;
    return std::nullopt;
}

}  // namespace

Scan::Scan(Controller& controller)
    : c(controller), from{c.currentPositionX, c.currentPositionY}, kind(kindOfKey(c.chosenPiece)) {
    const int toohigh = c.toohigh;
    const std::optional<Side> side = sideOfKey(c.chosenPiece);
    for (int r = 1; r <= ball::kRows; ++r)
        for (int col = 1; col <= ball::kColumns; ++col) {
            ball::Cell cell{r, col};
            if (checkForOwn(c, cell)) own_.add(cell);
            if (side && sideHolds(c, otherSide(*side), cell)) enemy_.add(cell);
        }
    c.toohigh = toohigh;
    const size_t n = censusBound(c);
    entries_.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        entries_.push_back({c.censusX[i], c.censusY[i]});
        census_.add(entries_.back());
    }
}

bool Scan::opens(const Words& words) const {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) {
        return !w.empty() && c.chosenPiece.find(w) != std::string::npos;
    });
}

bool Scan::ownProbe() {
    c.toohigh = own_.holds(cursor()) ? 1 : 0;
    return c.toohigh == 1;
}

bool Scan::enemyProbe() {
    c.gothigh = enemy_.holds(cursor()) ? 1 : 0;
    return c.gothigh == 1;
}

void Scan::light() {
    c.highLightMarker = cellName(c.highLightX, c.highLightY);
    setShader(c, c.highLightMarker, kShaderGlow);
}

void Scan::lightRecorded() {
    c.highLightMarker = cellName(c.highLightX, c.highLightY);
    // The record holds at most 25 cells of one selection; it never fills.
    if (c.REM >= 0 && static_cast<size_t>(c.REM) + 1 < c.rangedMoves.size()) {
        c.rangedMoves[static_cast<size_t>(c.REM++)] = c.highLightX;
        c.rangedMoves[static_cast<size_t>(c.REM++)] = c.highLightY;
    }
    setShader(c, c.highLightMarker, kShaderGlow);
}

void Scan::log(const std::string& line) const {
    if (c.profile.online()) c.logInfo(line);
}

}  // namespace orb::highlight
