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

// One entry written, and the value it held: what a trial move is made of,
// and what puts it back.
struct EntryWrite {
    Entry* entry = nullptr;
    Entry was;
    void undo() const {
        if (entry) *entry = was;
    }
};

// What a change of the position did, for the presentation to show.
struct Outcome {
    const Move& move;                 // its captures off the board, its piece on `to`, its promotions in
    std::array<bool, 2> kingTaken{};  // by side (white, black): that side is lost
};

// The position: the registry and the census that follows it, the cell-angle
// grid a move's angles come from, which sides are alive, the side to move,
// and the cell a trial move has left (`movingX`, `movingY`), which the move
// checks pass over.
//
// Everything reads it; only its own steps change it: the start, a move's
// change, a trial move and its undo (the computer's), the side to move, a
// side's alive flag, the cell passed over, and the edits of the entries by
// hand (an Edit: the driver's fixtures, the white computer's mirror). Each
// step that writes the registry leaves the census following it, but for a
// trial that passes over the cell its mover left instead (tryMove), whose
// undo puts the registry back under the census it left alone.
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
    // Offline, the row and column the move checks pass over (0: none).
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
    Outcome change(const Move& m, bool switchesTurn);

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

    // The cell the move checks pass over (the driver's `set`); none: no
    // cell passed over, which the computer's stages set before the trials
    // and moves that judge the board as it stands.
    void setPassOver(int row, int col) {
        movingX_ = row;
        movingY_ = col;
    }
    void clearPassOver() { setPassOver(0, 0); }

    // A considered move written into the registry until its undo: the
    // captured piece (if any) off the board, the mover on the cell; and
    // either the census rebuilt around it with no cell passed over
    // (Rebuild), or the cell the mover left passed over (PassOver), so that
    // the move checks pass over its stale census slot. The undo puts back
    // every value the trial changed. Neither allocates.
    enum class Blockers { PassOver, Rebuild };
    struct Trial {
        std::array<EntryWrite, 2> writes{};  // put back in reverse
        int movingX = 0, movingY = 0;
        bool rebuilt = false;
    };
    Trial tryMove(const PieceId& mover, ball::Cell to, const std::optional<PieceId>& captured, Blockers mode) {
        Trial t{{}, movingX_, movingY_, mode == Blockers::Rebuild};
        if (t.rebuilt) {
            clearPassOver();
        } else if (const Entry* from = registry_.at(mover)) {
            setPassOver(from->row(), from->col());
        }
        // The writes a move's change of the position begins with.
        if (captured) t.writes[0] = takeOff(*captured);
        t.writes[1] = putOn(mover, to);
        if (t.rebuilt) rebuildCensus();
        return t;
    }
    void undo(const Trial& t) {
        for (auto w = t.writes.rbegin(); w != t.writes.rend(); ++w) w->undo();
        setPassOver(t.movingX, t.movingY);
        if (t.rebuilt) rebuildCensus();
    }

    // The entries written by hand for as long as it lives (the driver's
    // `place`, `take` and `clear`, the white computer's mirror of the board,
    // a test's board); when it ends the census follows the registry and,
    // once the game has started, online Classic writes "grid recorded".
    class Edit {
    public:
        Edit(Position& p, Log& log) : p_(p), log_(log) {}
        ~Edit() { p_.recordGrid(log_); }
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

        // The entry of that piece to write, or null when its slot holds none.
        Entry* at(const PieceId& id) { return p_.registry_.at(id); }
        Entry* at(Side s, Kind k, int n) { return at(PieceId{s, k, n}); }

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
    EntryWrite takeOff(const PieceId& id) {
        Entry* e = registry_.at(id);
        if (!e) return {};
        const EntryWrite w{e, *e};
        e->set(0, 0, 0);
        return w;
    }
    EntryWrite putOn(const PieceId& id, ball::Cell to) {
        Entry* e = registry_.at(id);
        if (!e) return {};
        const EntryWrite w{e, *e};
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
