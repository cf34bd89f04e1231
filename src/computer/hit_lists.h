#pragma once

#include <span>
#include <string_view>

#include "computer/computer.h"

namespace orb {

// The king capture search (hitListKing): every live black piece in the rule
// set's attacker order, pawns first and the king last, makes a trial move
// onto the white king's cell; the first legal one takes the king, and
// `alreadyMoved` is set. No pin test, no cell test, no lock mark.
bool hitListKing(Computer& k);

// How a hit list judges an attacker's legal capture.
enum class Rule : uint8_t {
    PinChecked,  // the pin test decides
    Guarded,     // refused on an attacked cell; the pin test only marks
    Covered,     // refused on an attacked cell no other black piece covers; the pin test only marks
    QueenTier,   // acceptable unattacked, covered or near the white king; else a pin gives up, no pin goes on
    King,        // the first legal target only: an attacked cell ends the list
};

// One block of attackers: the black pieces of a kind, their rule, and the
// exposure tests their pin test runs (by the kind each tests).
struct AttackerRow {
    SlotRange attackers;
    Rule rule;
    std::span<const Kind> chain;
};

// A hit list: its white targets and its attacker blocks in order.
struct HitListTable {
    std::string_view name;
    SlotRange targets;
    std::span<const AttackerRow> rows;
};

// The hit-list walk: each attacker in block order against the targets `jag`
// selects (20: all in ascending number; another number: that target alone,
// nothing when the list has no such target), judged at its first legal
// capture by its block's rule; the first accepted capture is played and
// `alreadyMoved` set. Every considered capture is put back; lock marks stay.
bool hitList(Computer& k, const HitListTable& list, int jag);

// The hit lists of the controller's rule set, the king's not among them.
std::span<const HitListTable> hitLists(const Profile& p);

// The hit list against a white kind in the controller's rule set, with its
// argument `jag`. False, trying nothing, for a kind the rule set has no hit
// list against (the king's capture search is not one of them).
bool hitListAgainst(Computer& k, Kind target, int jag);
// The same trying every piece of the kind (the argument 20), the king's
// capture search for the king: the stage of the pass chain.
bool hitListSweep(Computer& k, Kind target);

}  // namespace orb
