#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "board/piece_sets.h"
#include "play/computer_state.h"
#include "play/move.h"
#include "play/persons_move.h"
#include "board/position.h"
#include "rules/ball.h"
#include "play/move_under_test.h"

namespace orb {

struct Controller;
class Log;
class Random;

class TrialMoves;
// One stage of the computer's turn: true when it committed a move.
using Stage = bool (*)(TrialMoves&);

// Whether a trial move ends with the own-piece test (as examineMove) or
// leaves it out (examineMoveC): moveAllowed's `ownPieceTest`.
enum class OwnPiece { Test, Skip };

// The computer's trial moves, and the parts its stages work on: the
// position, the move under test, the computer's own state, the random draws
// and the log, and the person's last move, which they only read. The cell
// tests, the walks and the stages run on these alone.
// The moves are kept here: the piece loaded (`selected`), the cell tried,
// the piece a routine works with (`selected3`) and the side judged
// (`turncolor`); they are written to the fields in one place (flush) when
// the operation ends or a move is committed, and a trial builds no name and
// parses no text. The flags
// the stages read (`isValid`, `isDanger`, `alreadyMoved`, `attackerX`, ...)
// are written as the trials go.
// A move committed, and the end of the turn it makes, go to where the moves
// are played: the game (Computer), or a test's own board.
class TrialMoves {
public:
    TrialMoves(Position& p, MoveUnderTest& m, ComputerState& s, Random& random, Log& log, const PersonsMove& persons);
    TrialMoves(const TrialMoves&) = delete;
    TrialMoves& operator=(const TrialMoves&) = delete;

    Position& position;
    MoveUnderTest& move;
    ComputerState& state;
    Random& random;  // every draw of the stages
    Log& log;
    const PersonsMove& personsMove;

    // The entry of a piece, or null when its slot holds none.
    const Entry* entry(const PieceId& id) const { return position.registry().at(id); }
    // On the board as the walks count it: alive flag 1; a king is taken
    // without that test. The entry of such a piece, or null.
    const Entry* liveEntry(const PieceId& id) const;
    bool present(const PieceId& id) const { return liveEntry(id) != nullptr; }
    ball::Cell cellOf(const PieceId& id) const;

    // `turncolor`: the side whose pieces the move validation judges.
    std::optional<Side> turn() const { return turn_; }
    void setTurn(Side s);

    // setComputerCurrent: puts the piece in `selected` and loads it.
    void load(const PieceId& piece);
    // `selected3`: the piece a routine works with, as this operation named it.
    void nameSelected3(const PieceId& piece);
    std::optional<PieceId> selected3() const { return selected3_; }
    // The piece named last: in this operation, or else in the field as an
    // earlier one (or a script) left it.
    std::optional<PieceId> lastSelected3() const { return selected3_ ? selected3_ : state.selected3; }

    // The move check of a trial move, the loaded piece onto the cell: it
    // writes nothing on the board, only `isValid` (cleared, then the range
    // validation and the own-piece test as `turncolor` stands) and the cell
    // tried, which a commit plays; the verdict is returned. A cell off the
    // board is refused without a check.
    bool checkMove(ball::Cell to, OwnPiece own = OwnPiece::Test);

    // The commit of the move under test, the loaded piece onto the cell
    // tried last: its move check made again (checkMove, whatever a check
    // found before), and the move played where the moves are played only
    // when that finds it legal now; the fields are written first. The move
    // played, if any. (In the game it plays through playComputerMove,
    // play/apply.h, which checks nothing: this check is the only one.)
    std::optional<Move> commit();
    // The last move these trial moves committed.
    const std::optional<Move>& committed() const { return committed_; }

    // After a committed move: marks it as black's last move, clears `isValid`
    // and `isDanger`, and (when `cancels`) cancels the pending retries
    // "glitch" and "dontGlitch".
    void endTurn(bool cancels);

    // Writes the move under test to the fields now.
    void flush();

protected:
    // The fields are written when the trial moves end.
    ~TrialMoves() { flush(); }

    // Plays the move, found legal now, where the moves are played.
    virtual Move play(const PieceId& piece, ball::Cell to) = 0;
    // Shows the committed move as black's last and, when `cancels`, cancels
    // the pending retries, where the moves are played.
    virtual void turnEnded(bool cancels) = 0;

private:
    std::optional<Side> turn_;
    bool turnChanged_ = false;
    std::optional<PieceId> selected_;
    Entry loaded_;  // the alive flag and cell `selected` was loaded with
    std::optional<ball::Cell> cell_;
    bool tried_ = false;  // the cell went through a move check (tryPosition)
    std::optional<PieceId> selected3_;
    bool selected3Changed_ = false;
    std::optional<Move> committed_;
};

// The computer at work in the game, on one operation called by name: its
// trial moves on the game's parts, and the one place in computer/ that
// reaches the whole game. The commit applies the move as the person's click
// does; the end of a turn marks the move in the scene and cancels the
// retries through the scene script; and three operations called by name are
// the game's own steps.
class Computer final : public TrialMoves {
public:
    explicit Computer(Controller& game);

    // setComputerCurrent: the move check's load of the piece `selected`
    // names (loadSelected).
    void setComputerCurrent();
    // executeComp: the commit of the move under test as its fields name it.
    void executeComp();
    // A turn against the person, who may have selected a piece while it
    // thought: the person's selection `before` it is put back once the
    // turn's fields are written (restoreSelection).
    void restoreSelection(const std::optional<PieceId>& before);

private:
    Move play(const PieceId& piece, ball::Cell to) override;
    void turnEnded(bool cancels) override;

    Controller& game_;
};

// A considered move written into the registry for as long as the guard
// lives (Position::writeTrial, which says what it writes), put back through
// its undo record when the guard goes out of scope, on every path. It
// allocates nothing and builds no names.
class Trial {
public:
    using Blockers = Position::Blockers;

    Trial(Position& p, const PieceId& mover, ball::Cell to, std::optional<PieceId> captured, Blockers mode);
    ~Trial();
    Trial(const Trial&) = delete;
    Trial& operator=(const Trial&) = delete;

private:
    Position& p_;
    Position::TrialUndo undo_;
};

}  // namespace orb
