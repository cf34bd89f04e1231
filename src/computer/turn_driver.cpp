#include "computer/turn_driver.h"

#include <optional>
#include <span>
#include <utility>

#include "board/cell_names.h"
#include "computer/cell_tests.h"
#include "computer/hit_lists.h"
#include "computer/leapers.h"
#include "computer/orders.h"
#include "computer/pawn_moves.h"
#include "computer/rescue_passes.h"
#include "computer/sliders.h"
#include "engine/log.h"
#include "engine/random.h"
#include "play/bookkeeping.h"

namespace orb {

namespace {

// The pass chain: per kind, in piece value order, the hit list (capture a
// white piece of the kind, with the argument 20; hitListSweep) and the rescue
// pass (save a threatened black piece of the kind; rescuePass).
std::span<const Kind> chainOf(const Profile& p) {
    return orders::of<Kind>(p, orders::kInfinityValueKinds, orders::kClassicValueKinds);
}

// After the chain: Infinity stopPawnPromote, stopDelegatePromote; Classic
// pawnKillDiagnol, stopPawnPromote.
constexpr Stage kInfinityBlocks[] = {stopPawnPromote, stopDelegatePromote};
constexpr Stage kClassicBlocks[] = {pawnKillDiagnol, stopPawnPromote};

// The quiet-move wheel: a slot's mover, and after its move the leap-try
// flags and the tried flags of its kind (none for pawns and delegates) are
// cleared.
struct WheelSlot {
    Stage mover;
    std::optional<Kind> tried;
};

constexpr WheelSlot kInfinityWheel[] = {
    {noThreatsKnight13, Kind::Knight},
    {noThreatsJester, Kind::Jester},
    {noThreatsRook, Kind::Rook},
    {noThreatsBishop, Kind::Bishop},
    {noThreatsGhost, Kind::Ghost},
    {noThreatsNinja, Kind::Ninja},
    {queenMove, Kind::Queen},
    {genieMove, Kind::Genie},
    {goPawn, std::nullopt},
    {goDelegate, std::nullopt},
};
constexpr WheelSlot kClassicWheel[] = {
    {noThreatsKnight13, Kind::Knight},
    {noThreatsRook, Kind::Rook},
    {noThreatsBishop, Kind::Bishop},
    {queenMove, Kind::Queen},
    {goPawn, std::nullopt},
};

constexpr int kWheelTries = 24;
// The tried flags a wheel that failed in computerMove clears.
constexpr Kind kWheelFailureTried[] = {Kind::Knight, Kind::Rook, Kind::Bishop, Kind::Queen};

std::span<const Stage> blocksOf(const Profile& p) { return orders::of<Stage>(p, kInfinityBlocks, kClassicBlocks); }
std::span<const WheelSlot> wheelOf(const Profile& p) { return orders::of<WheelSlot>(p, kInfinityWheel, kClassicWheel); }

// The start of computerMove and dontGlitch. False when there is nothing to
// do: the black king is gone, or black is not to move (the computer never
// moves on white's turn).
bool begin(TrialMoves& k) {
    k.state.kingUltraDanger = false;
    k.position.clearPassOver();
    const Entry* king = k.position.registry().at(Side::Black, Kind::King, 0);
    if (!king || king->alive() == 0) return false;
    if (k.position.thisturn() != sideCode(Side::Black)) return false;
    resetLockedPieces(k.state);
    return true;
}

// Up to 24 tries from a random start slot, on round the wheel.
bool wheel(TrialMoves& k) {
    const auto slots = wheelOf(k.position.profile);
    const int count = static_cast<int>(slots.size());
    int slot = k.random.rangeInclusive(1, count);
    for (int attempt = 0; attempt < kWheelTries; ++attempt) {
        k.move.isValid = false;
        k.state.isDanger = false;
        const WheelSlot& s = slots[static_cast<size_t>(slot - 1)];
        if (s.mover(k)) {
            resetSpunned(k.state);
            if (s.tried) resetTried(k.state, *s.tried);
            return true;
        }
        slot = slot % count + 1;
    }
    return false;
}

// The game never waits on the computer: with no stage moving, black plays
// a legal move as a player would. Pieces are taken in value order with the
// king last, cells in row then column order, and the first move after which
// white can take neither the black king nor the piece on its cell is played;
// failing that the first that keeps the king safe; only when every legal
// move leaves the king to white, the first legal one.
bool lastResort(TrialMoves& k) {
    auto play = [&](const PieceId& piece, ball::Cell to) {
        k.load(piece);
        if (!k.checkMove(to) || !k.commit()) return false;
        k.log.info("the computer found no move by its stages and plays its first legal one: " +
                   objectName(k.position.profile, piece) + " to " + cellName(to.row, to.col));
        return true;
    };
    struct Candidate {
        PieceId piece;
        ball::Cell to;
    };
    std::optional<Candidate> kingSafe, anyLegal;
    for (const SlotRange& r :
         orders::of<SlotRange>(k.position.profile, orders::kInfinityKingLast, orders::kClassicKingLast))
        for (int n : r) {
            const PieceId piece{Side::Black, r.kind, n};
            if (!k.present(piece) || k.entry(piece)->alive() != 1) continue;
            for (int row = 1; row <= ball::kRows; ++row)
                for (int col = 1; col <= ball::kColumns; ++col) {
                    const ball::Cell to{row, col};
                    k.load(piece);
                    if (!k.checkMove(to)) continue;
                    if (!anyLegal) anyLegal = Candidate{piece, to};
                    if (kingTakeableThere(k, piece, to)) continue;
                    if (!kingSafe) kingSafe = Candidate{piece, to};
                    if (!attackedThere(k, piece, to) && play(piece, to)) return true;
                }
        }
    for (const auto& m : {kingSafe, anyLegal})
        if (m && play(m->piece, m->to)) return true;
    return false;
}

}  // namespace

bool computerMove(TrialMoves& k) {
    if (!begin(k)) return false;
    for (Kind kind : chainOf(k.position.profile)) {
        k.state.isDanger = false;
        k.state.alreadyMoved = false;
        if (hitListSweep(k, kind)) {
            k.endTurn(true);
            return true;
        }
        k.state.isDanger = false;
        k.state.alreadyMoved = false;
        // A rescue pass that moved has ended the turn itself.
        if (rescuePass(k, kind)) return true;
    }
    k.state.alreadyMoved = false;
    k.move.isValid = false;
    for (Stage s : blocksOf(k.position.profile)) {
        k.state.isDanger = false;
        if (!s(k)) continue;
        k.endTurn(true);
        return true;
    }
    if (wheel(k)) {
        k.endTurn(true);
        return true;
    }
    resetSpunned(k.state);
    for (Kind kind : kWheelFailureTried) resetTried(k.state, kind);
    k.position.clearPassOver();
    k.move.isValid = false;
    k.state.isDanger = false;
    return false;
}

bool glitch(TrialMoves& k) {
    if (k.move.turncolor != Side::Black) return false;
    return computerMove(k);
}

bool dontGlitch(TrialMoves& k) {
    if (!begin(k)) return false;
    k.state.isDanger = false;
    k.state.alreadyMoved = false;
    // Only the Infinity fallback cancels the retries after its move.
    const bool cancels = k.position.profile.infinity();
    if (wheel(k) || lastResort(k)) {
        k.endTurn(cancels);
        return true;
    }
    k.move.isValid = false;
    return false;
}

void OverRide(ComputerState& c) { c.overRide = !c.overRide; }

}  // namespace orb
