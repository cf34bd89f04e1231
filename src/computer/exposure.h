#pragma once

#include <span>

#include "computer/computer.h"
#include "play/bookkeeping.h"

namespace orb {

// The safety-list walk: the white pieces in an attacker order, each set up
// as the side to move and tried against the black pieces of one kind. The
// exposure tests and the rescue passes are this walk with their own data
// and their own action on a capture.
// How a walk treats the white king while `kingLocked` is set.
enum class LockedKing : uint8_t {
    Tried,             // as every attacker
    EndsBeforeIt,      // the walk ends before the white king, which is not set up
    EndsEveryAttacker, // no attacker is tried: the walk ends with `turncolor` "black"
};

struct SafetyWalk {
    std::span<const SlotRange> attackers;  // white; the king last, without an alive test
    SlotRange targets;                     // black; the king without an alive test
    // Marks that keep a black piece out of the walk (protect marks for the
    // exposure tests, lock marks for the rescue passes); none for the king.
    PerKind<std::vector<int>> ComputerMarks::*skip = nullptr;
    bool namesSelected3 = true;   // the king's walks leave `selected3` alone
    bool namesSelected4 = false;  // the king's rescue pass hands the attacker's number on (the king's: 1)
    bool clearsDanger = true;     // `isDanger` cleared per attacker kind
    LockedKing lockedKing = LockedKing::Tried;
};

// What the walk does after the action on a capture.
enum class Next { GoOn, Stop };

// The walk. Per attacker kind `isDanger` is cleared; per live attacker
// `turncolor` becomes "white", `selected` (and `selected3`, `selected4`),
// `attackerX`, `attackerY` name it and it is loaded; each live black target not skipped
// gets a trial move onto its cell. On a legal one `onCapture(attacker,
// target)` runs: Stop ends the walk (returns true), GoOn sets the attacker up
// again and goes on with the next target. After each attacker `turncolor` is
// "black". Returns false when the walk ran to its end.
template <class OnCapture>
bool safetyWalk(TrialMoves& k, const SafetyWalk& w, OnCapture&& onCapture) {
    ComputerState& c = k.state;
    for (const SlotRange& r : w.attackers) {
        if (w.clearsDanger) c.isDanger = false;
        if (r.kind == Kind::King && w.lockedKing == LockedKing::EndsBeforeIt && c.marks.kingLocked != 0) return false;
        for (int n : r) {
            if (w.lockedKing == LockedKing::EndsEveryAttacker && c.marks.kingLocked != 0) {
                k.setTurn(Side::Black);
                return false;
            }
            const PieceId attacker{Side::White, r.kind, n};
            if (!k.present(attacker)) continue;
            auto setUp = [&] {
                k.setTurn(Side::White);
                k.load(attacker);
                if (w.namesSelected3) k.nameSelected3(attacker);
                if (w.namesSelected4) c.selected4 = attacker.kind == Kind::King ? 1 : attacker.n;
                const ball::Cell at = k.cellOf(attacker);
                c.attackerX = at.row;
                c.attackerY = at.col;
            };
            setUp();
            const std::vector<int>* skip = w.skip ? &(c.marks.*w.skip)[w.targets.kind] : nullptr;
            for (int i : w.targets) {
                const PieceId target{Side::Black, w.targets.kind, i};
                if (!k.present(target)) continue;
                if (skip && marked(*skip, i)) continue;
                if (!k.checkMove(k.cellOf(target))) continue;
                if (onCapture(attacker, target) == Next::Stop) return true;
                setUp();
            }
            k.setTurn(Side::Black);
        }
    }
    return false;
}

// The exposure test of a black kind (safetyList<Kind>2 of the controller's
// rule set): with the registry as it stands, can a white piece take a black
// piece of that kind that carries no protect mark? The answer is `isDanger`
// (and the result); `isValid` ends false and `turncolor` "black", and the
// capturing white piece (or the white king, tried last) stays in the move
// under test, `attackerX` and `attackerY`. A kind the rule set lacks finds
// nothing.
bool exposed(TrialMoves& k, Kind kind);

// The exposure tests, in the controller's rule set, by the kinds they test.
std::span<const Kind> exposureKinds(const Profile& p);

}  // namespace orb
