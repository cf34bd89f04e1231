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

}  // namespace

Scan::Scan(Controller& controller)
    : c(controller), from{c.currentPositionX, c.currentPositionY}, kind(kindOfKey(c.chosenPiece)),
      key_(readKey(c.chosenPiece)) {
    // Own: the pieces of every colour the key names. Enemy: the pieces of the
    // colour other than the first it names.
    for (Side s : kSides)
        if (key_.holds(s)) own_ |= sideCells(c, s);
    for (Side s : kSides)
        if (key_.holds(s)) {
            enemy_ = sideCells(c, otherSide(s));
            break;
        }
    entryCount_ = censusBound(c);
    for (size_t i = 0; i < entryCount_; ++i) {
        entries_[i] = {c.censusX[i], c.censusY[i]};
        census_.add(c.censusX[i], c.censusY[i]);
    }
}

bool Scan::opens(const Words& words) const {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) {
        if (w.empty()) return false;
        if (std::optional<Kind> k = kindFromWord(w)) return key_.holds(*k);
        return c.chosenPiece.find(w) != std::string::npos;
    });
}

bool Scan::checkForOwn() {
    c.toohigh = own_.holds(c.highLightX, c.highLightY) ? 1 : 0;
    return c.toohigh == 1;
}

bool Scan::checkForOther() {
    c.gothigh = enemy_.holds(c.highLightX, c.highLightY) ? 1 : 0;
    return c.gothigh == 1;
}

void Scan::light() {
    c.highLightMarker = cellName(c.highLightX, c.highLightY);
    setCellShader(c, c.highLightX, c.highLightY, kShaderGlow);
}

void Scan::lightRecorded() {
    // The record holds at most 25 cells of one selection; it never fills.
    if (c.REM >= 0 && static_cast<size_t>(c.REM) + 1 < c.rangedMoves.size()) {
        c.rangedMoves[static_cast<size_t>(c.REM++)] = c.highLightX;
        c.rangedMoves[static_cast<size_t>(c.REM++)] = c.highLightY;
    }
    light();
}

void Scan::log(const std::string& line) const {
    if (c.profile.online()) c.logInfo(line);
}

}  // namespace orb::highlight
