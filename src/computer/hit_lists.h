#pragma once

#include <span>
#include <string_view>

#include "computer/computer.h"

namespace orb {

// The king capture search (hitListKing): every live black piece in the rule
// set's attacker order, pawns first and the king last, makes a trial move
// onto the white king's cell; the first legal one takes the king, and
// `alreadyMoved` is set. No pin test, no cell test, no lock mark.
bool hitListKing(TrialMoves& k);

// The argument `jag` by which a hit list tries every piece of its target kind.
inline constexpr int kAllTargets = 20;

// How a capture walk judges an attacker's legal capture before it commits
// it. The cell tests judge the board with the capture made: the attacker on
// the target's cell, the target off the board. In a hit list the pin test
// runs as well (it decides an open capture and only marks the others) and
// `kingUltraDanger` accepts any cell; in an attack routine there is no pin
// test and a refused capture goes on with the next target.
enum class Rule : uint8_t {
    Open,        // no cell test
    Unattacked,  // refused on a cell a white piece attacks
    // Refused on an attacked cell no other black piece covers. Once a cell of
    // the run was attacked, `isDanger` stays set and every later target must
    // be covered (a hit list clears it with each refusal).
    Covered,
    // As Covered, or accepted within two rows and two columns of the white
    // king; in a hit list a refused capture the pin test finds unpinned goes
    // on with the next target.
    NearKing,
    King,  // the hit lists' black king: the first legal target only, an attacked cell ends the list
};

// The forms of a run of the walk: black attackers, each in ascending number
// against every live white target of one range.
enum class Walk : uint8_t {
    // A hit list's block: each attacker loaded and named in `selected3`
    // before its targets; a refused capture gives the attacker up (or ends
    // the list); a capture sets `alreadyMoved`.
    HitList,
    Targets,      // an attack routine's target stage: each attacker named in `selected3`
    Opening,      // a routine's first stage: `isDanger` left as it is, `selected3` not written
};

enum class RunEnd : uint8_t { None, Moved, EndedList };

// One run of the walk: the first accepted capture is played (Moved);
// `isDanger` is cleared when it starts (not at an opening). Every considered
// capture is put back; lock marks stay. `chain` is the pin test's: the
// exposure tests, by the kind each tests.
RunEnd captureRun(TrialMoves& k, Walk walk, const SlotRange& attackers, const SlotRange& targets, Rule rule,
                  std::span<const Kind> chain = {});

// One block of attackers: the black pieces of a kind, their rule, and the
// exposure tests their pin test runs (by the kind each tests).
struct AttackerRow {
    SlotRange attackers;
    Rule rule;
    std::span<const Kind> chain;
};

constexpr Kind kindOf(const AttackerRow& r) { return r.attackers.kind; }

// A hit list: its white targets and its attacker blocks in order.
struct HitListTable {
    std::string_view name;
    SlotRange targets;
    std::span<const AttackerRow> rows;
};

// The hit list: its blocks in order, each a run of the walk against the
// targets `jag` selects (20: all in ascending number; another number: that
// target alone, nothing when the list has no such target).
bool hitList(TrialMoves& k, const HitListTable& list, int jag);

// The hit lists of the controller's rule set, the king's not among them.
std::span<const HitListTable> hitLists(const Profile& p);

// The hit list against a white kind in the controller's rule set, with its
// argument `jag`. False, trying nothing, for a kind the rule set has no hit
// list against (the king's capture search is not one of them).
bool hitListAgainst(TrialMoves& k, Kind target, int jag);
// The same trying every piece of the kind (the argument 20), the king's
// capture search for the king: the stage of the pass chain.
bool hitListSweep(TrialMoves& k, Kind target);

}  // namespace orb
