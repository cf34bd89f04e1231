#pragma once

#include <array>
#include <optional>
#include <span>

#include "board/piece_sets.h"
#include "play/controller.h"
#include "play/move.h"
#include "play/position.h"
#include "rules/ball.h"

namespace orb {

class Computer;
// One stage of the computer's turn: true when it committed a move.
using Stage = bool (*)(Computer&);

// Whether a trial move ends with the own-piece test (as examineMove) or
// leaves it out (examineMoveC): moveAllowed's `ownPieceTest`.
enum class OwnPiece { Test, Skip };

// The computer's trial moves, over the position, the move under test and the
// computer's own state: the cell tests and the walks run on these alone.
// The moves are typed: the piece named in `selected` and loaded, the cell
// tried, the piece named in `selected3` and `turncolor` are kept here, and
// written to the fields in one place (flush) when the operation ends or a
// move is committed; a trial builds no name and parses no text. The flags
// the stages read (`isValid`, `isDanger`, `alreadyMoved`, `attackerX`, ...)
// are written as the trials go.
class TrialMoves {
public:
    TrialMoves(Position& p, MoveUnderTest& m, ComputerState& s);
    TrialMoves(const TrialMoves&) = delete;
    TrialMoves& operator=(const TrialMoves&) = delete;

    Position& position;
    MoveUnderTest& move;
    ComputerState& state;

    // The entry of a piece, or null when its slot holds none.
    const Entry* entry(const PieceId& id) const { return position.registry.at(id); }
    // On the board as the walks count it: alive flag 1; a king is taken
    // without that test. The entry of such a piece, or null.
    const Entry* liveEntry(const PieceId& id) const;
    bool present(const PieceId& id) const { return liveEntry(id) != nullptr; }
    ball::Cell cellOf(const PieceId& id) const;

    // `turncolor`: the side whose pieces the move validation judges.
    std::optional<Side> turn() const { return turn_; }
    void setTurn(Side s);

    // setComputerCurrent: names the piece in `selected` and loads it.
    void load(const PieceId& piece);
    // `selected3`: the piece a routine works with.
    void nameSelected3(const PieceId& piece);
    std::optional<PieceId> selected3() const { return selected3_; }

    // A trial move of the loaded piece onto the cell: `isValid` cleared,
    // then the range validation (and the own-piece test) as `turncolor`
    // stands; the verdict is left in `isValid` and returned. A cell off the
    // board is refused without a trial.
    bool tryMove(ball::Cell to, OwnPiece own = OwnPiece::Test);

    // Writes the move under test to the fields now.
    void flush();

protected:
    // The piece loaded and the cell aimed at, if any.
    std::optional<PieceId> loaded() const { return selected_; }
    std::optional<ball::Cell> aimed() const { return cell_; }

private:
    std::optional<Side> turn_;
    bool turnChanged_ = false;
    std::optional<PieceId> selected_;
    Entry loaded_;  // the alive flag and cell `selected` was loaded with
    std::optional<ball::Cell> cell_;
    bool tried_ = false;  // the cell went through a move check (tryPosition)
    std::optional<PieceId> selected3_;
    bool selected3Changed_ = false;
};

// The computer at work on one operation called by name: its trial moves,
// and the commit of one through the same application as the person's click,
// which takes the whole game.
class Computer : public TrialMoves {
public:
    explicit Computer(Controller& c);
    ~Computer() { flush(); }

    Controller& c;

    // executeComp on the move under test: played only when `isValid` holds
    // and it is legal now. The move played, if any.
    std::optional<Move> commit();
    // The last move this computer played.
    const std::optional<Move>& committed() const { return committed_; }

private:
    std::optional<Move> committed_;
};

// After a committed move: marks it as black's last move, clears `isValid` and
// `isDanger`, and (when `cancels`) cancels the pending retries "glitch" and
// "dontGlitch".
void endMovedTurn(Controller& c, bool cancels);

// A considered move written into the registry for as long as the guard
// lives, by the writes with which a move's change of the position begins
// (take, place: play/position.h): the captured piece (if any) off the board,
// the mover on the cell; and either the census rebuilt around it or
// `movingX`/`movingY` naming the vacated cell, so that the move validation
// passes over its stale census slot. Every value it changes is put back when
// it goes out of scope, on every path. It allocates nothing and builds no names.
class Trial {
public:
    enum class Blockers { PassOver, Rebuild };

    Trial(Position& p, const PieceId& mover, ball::Cell to, std::optional<PieceId> captured, Blockers mode);
    ~Trial();
    Trial(const Trial&) = delete;
    Trial& operator=(const Trial&) = delete;

private:
    Position& p_;
    Blockers mode_;
    // The registry writes of the move (play/position.h), put back in reverse.
    std::array<EntryWrite, 2> writes_{};
    int movingXWas_, movingYWas_;
};

}  // namespace orb
