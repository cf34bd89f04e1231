#pragma once

#include <optional>
#include <span>
#include <vector>

#include "board/piece_sets.h"
#include "board/position.h"
#include "play/move.h"
#include "rules/ball.h"

namespace orb {

// Whose pieces a move takes on its target, in which order, and where their
// models go. The slots of a side are tested white's side first, then black's.
struct CaptureRule {
    std::span<const SlotRange> order;  // the slots of a side, in either rule set
    bool eitherSide;           // the mover's own side too (a received move takes whatever stands there)
    std::optional<float> park;  // the controller's park position when none
    bool kingEndsGameLater;    // a taken king also ends the game two (white) or three (black) seconds on
};

// A move played on this device takes the other side's pieces.
extern const CaptureRule kLocalCapture;
// A received move takes every piece on its target, in an order of its own;
// online the models park at 1000 whatever the controller parks at elsewhere.
extern const CaptureRule kReceivedCapture, kReceivedCaptureOnline;
// The rule of a move from `source` in this controller.
const CaptureRule& captureRule(const Profile& p, Source source);

// Every piece the rule takes when `mover` goes to `target`, in its order;
// the first of them.
std::vector<PieceId> takenBy(const Position& p, const PieceId& mover, ball::Cell target, const CaptureRule& rule);
std::optional<PieceId> firstTaken(const Position& p, const PieceId& mover, ball::Cell target, const CaptureRule& rule);

}  // namespace orb
