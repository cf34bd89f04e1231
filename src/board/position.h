#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "board/cell_bits.h"
#include "board/move.h"
#include "board/profile.h"
#include "board/registry.h"

namespace orb {

class Log;

// The queen a pawn becomes, the genie a delegate becomes: the one of its number.
PieceId promotedTo(const PieceId& piece);
// The entry a promoted piece leaves behind when its queen or genie takes
// its cell: offline a pawn's 0, 1200, 1200; online, and a delegate's, zeros.
Entry promotedAway(const Profile& p, const PieceId& piece);

// What a change of the position did, for the presentation to show: the
// move it made, held whole, and the sides it lost.
struct Outcome {
    Move move;                        // its captures off the board, its piece on `to`, its promotions in
    std::array<bool, 2> kingTaken{};  // by side (white, black): that side is lost
};

// The position: the registry and the census that follows it, the cell-angle
// grid a move's angles come from, which sides are alive, the side to move,
// and the cell a trial move has left (`movingX`, `movingY`). Offline the
// move checks leave out every piece on that cell's row and in its column,
// and their ways over a pole that see every piece leave out that one cell
// (rules/validation.cpp).
//
// Everything reads it; only its own steps change it, and these are all of
// them: the start; a move's change; a trial move (writeTrial) and its undo,
// the computer's; the side to move (nextTurn, setSideToMove); a side's alive
// flag (setAlive) and the flags of the two sides no rule set plays
// (setBluealive, setRedalive); the cell passed over (setPassOver,
// clearPassOver); and the entries written by hand through an Edit (the
// driver's fixtures, the white computer's mirror). Each step that writes the
// registry leaves the census following it, but for a trial that passes over
// the cell its mover left instead, whose undo puts the registry back under
// the census it left alone.
class Position {
public:
    explicit Position(const Profile& p);
    Position(const Position&) = delete;
    Position& operator=(const Position&) = delete;

    const Profile& profile;

    const Registry& registry() const { return registry_; }
    // 200 slots each once the game has started, none before.
    const std::vector<int32_t>& censusX() const { return censusX_; }
    const std::vector<int32_t>& censusY() const { return censusY_; }
    // The board cells the used census slots name (census.h).
    const CellBits& censusCells() const { return censusCells_; }
    // rowcol[r] is `row<r>col`, 25 triples once the game has started.
    const std::array<std::vector<glm::vec3>, 13>& rowcol() const { return rowcol_; }
    bool whitealive() const { return whitealive_; }
    bool blackalive() const { return blackalive_; }
    bool bluealive() const { return bluealive_; }
    bool redalive() const { return redalive_; }
    // The side to move by its code (pieces.h), as replicated and printed.
    int thisturn() const { return thisturn_; }
    // The cell a trial move has left (0: none), whose row and column the
    // move checks leave out offline.
    int movingX() const { return movingX_; }
    int movingY() const { return movingY_; }

    // The side to move; none while `thisturn` holds no side's code.
    std::optional<Side> sideToMove() const { return sideOfCode(thisturn_); }
    bool alive(Side s) const { return s == Side::White ? whitealive_ : blackalive_; }

    // The start: the starting position of the rule set laid into the
    // registry, the census created and following it (online Classic writes
    // "grid recorded"), and the cell-angle grid filled.
    void start(Log& log);

    // The change a move makes: the pieces it takes leave the board (a king's
    // side is lost), the mover stands on its target, the pieces it promotes
    // give their cells to their queens and genies, with `switchesTurn` the
    // side to move switches, and the census follows. It marks no change bit:
    // the step that applies the move tells the exchange what changed.
    Outcome change(Move m, bool switchesTurn);

    // The side to move switches, white to black and black to white; any
    // other value of `thisturn` stays.
    void nextTurn();
    // The side to move by its code (any value, as received or set); whether it changed.
    bool setSideToMove(int code);
    // A side's alive flag: its loss, or the value the host replicates;
    // whether it changed.
    bool setAlive(Side s, bool alive);
    // The flags of the two sides no rule set plays (the driver's `set`).
    void setBluealive(bool alive) { bluealive_ = alive; }
    void setRedalive(bool alive) { redalive_ = alive; }

    // The cell a trial move has left (the driver's `set`); none: no cell
    // left out, which the computer's stages set before the trials and moves
    // that judge the board as it stands.
    void setPassOver(int row, int col) {
        movingX_ = row;
        movingY_ = col;
    }
    void clearPassOver() { setPassOver(0, 0); }

    // A considered move written into the registry until its undo: the
    // captured piece (if any) off the board, the mover on the cell; and
    // either the census rebuilt around it with no cell left out (Rebuild),
    // or the census left as it was and the cell the mover left named
    // (PassOver): offline, where the computer plays, the move checks then
    // leave out every piece on that cell's row and in its column, the
    // mover's stale census slot among them. Neither allocates.
    enum class Blockers { PassOver, Rebuild };

    // The values a trial wrote over, to put back: made only by writeTrial,
    // and spent by the first undo, so that no other record writes the
    // registry and none is put back twice. A record moved from is spent.
    class TrialUndo {
    public:
        TrialUndo(TrialUndo&& o) noexcept
            : writes_(o.writes_), movingX_(o.movingX_), movingY_(o.movingY_), rebuilt_(o.rebuilt_), live_(o.live_) {
            o.live_ = false;
        }
        TrialUndo(const TrialUndo&) = delete;
        TrialUndo& operator=(const TrialUndo&) = delete;
        TrialUndo& operator=(TrialUndo&&) = delete;
        ~TrialUndo() = default;

        // Whether its undo is still to come.
        bool live() const { return live_; }

    private:
        friend class Position;
        // One entry written, and the value it held.
        struct Write {
            Entry* entry = nullptr;
            Entry was;
        };
        TrialUndo(int movingX, int movingY, bool rebuilt) : movingX_(movingX), movingY_(movingY), rebuilt_(rebuilt) {}

        std::array<Write, 2> writes_{};  // put back in reverse
        int movingX_, movingY_;
        bool rebuilt_;
        bool live_ = true;
    };
    [[nodiscard]] TrialUndo writeTrial(const PieceId& mover, ball::Cell to, const std::optional<PieceId>& captured,
                                       Blockers mode) {
        TrialUndo t{movingX_, movingY_, mode == Blockers::Rebuild};
        if (t.rebuilt_) {
            clearPassOver();
        } else if (const Entry* from = registry_.at(mover)) {
            setPassOver(from->row(), from->col());
        }
        // The writes a move's change of the position begins with.
        if (captured) t.writes_[0] = takeOff(*captured);
        t.writes_[1] = putOn(mover, to);
        if (t.rebuilt_) rebuildCensus();
        return t;
    }
    // Puts back every value the trial changed, once: a spent record writes nothing.
    void undo(TrialUndo&& t) {
        if (!t.live_) return;
        t.live_ = false;
        for (auto w = t.writes_.rbegin(); w != t.writes_.rend(); ++w)
            if (w->entry) *w->entry = w->was;
        setPassOver(t.movingX_, t.movingY_);
        if (t.rebuilt_) rebuildCensus();
    }

    // The entries written by hand for as long as it lives (the driver's
    // `place`, `take` and `clear`, the white computer's mirror of the board,
    // a test's board), each write through the Edit itself; when it ends the
    // census follows the registry and, once the game has started, online
    // Classic writes "grid recorded".
    class Edit {
    public:
        Edit(Position& p, Log& log) : p_(p), log_(log) {}
        ~Edit() { p_.recordGrid(log_); }
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

        // Writes the entry of that piece; false, and nothing written, when
        // its slot holds none.
        bool set(const PieceId& id, const Entry& value) {
            Entry* e = p_.registry_.at(id);
            if (e) *e = value;
            return e != nullptr;
        }
        bool set(const PieceId& id, int32_t alive, int32_t row, int32_t col) { return set(id, Entry{{alive, row, col}}); }

    private:
        Position& p_;
        Log& log_;
    };

private:
    // The tests' census slots written by hand, apart from the registry: the
    // states no step makes, for the checks' agreement with the slots
    // (tests/support/census_by_hand.h).
    friend struct CensusByHand;

    bool started() const;
    // The census slots from the registry, and their cells (census.h); with
    // the log, the online Classic line too.
    void rebuildCensus();
    void recordGrid(Log& log);
    // The two writes every move begins with: a piece it takes goes off the
    // board (its entry to zeros); the piece that moves goes onto its target,
    // keeping its alive flag. A piece the registry holds no entry for writes
    // nothing. (Inline: the computer's trial moves make them by the thousand.)
    TrialUndo::Write takeOff(const PieceId& id) {
        Entry* e = registry_.at(id);
        if (!e) return {};
        const TrialUndo::Write w{e, *e};
        e->set(0, 0, 0);
        return w;
    }
    TrialUndo::Write putOn(const PieceId& id, ball::Cell to) {
        Entry* e = registry_.at(id);
        if (!e) return {};
        const TrialUndo::Write w{e, *e};
        e->row() = to.row;
        e->col() = to.col;
        return w;
    }

    Registry registry_;
    std::vector<int32_t> censusX_, censusY_;
    CellBits censusCells_;
    std::array<std::vector<glm::vec3>, 13> rowcol_;
    bool whitealive_ = true, blackalive_ = true, bluealive_ = false, redalive_ = false;
    int thisturn_ = 0;
    int movingX_ = 0, movingY_ = 0;
};

}  // namespace orb
