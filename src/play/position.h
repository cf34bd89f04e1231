#pragma once

#include <array>

#include "board/position.h"
#include "play/move.h"

namespace orb {

// The moves that change the position (board/position.h: the registry and
// the census that follows it, the side to move), apart from their pictures.
// Nothing here touches a scene object, plays a sound or writes a line: the
// move application shows what a change did (play/apply.cpp).

// One entry written, and the value it held: what a change of the position
// is made of, and what puts it back.
struct EntryWrite {
    Entry* entry = nullptr;
    Entry was;
    void undo() const {
        if (entry) *entry = was;
    }
};
// The two writes every move begins with: a piece it takes goes off the
// board (its entry to zeros); the piece that moves goes onto its target,
// keeping its alive flag. A piece the registry holds no entry for writes
// nothing. (Inline: the computer's trial moves make them by the thousand.)
inline EntryWrite take(Registry& r, const PieceId& id) {
    Entry* e = r.at(id);
    if (!e) return {};
    const EntryWrite w{e, *e};
    e->set(0, 0, 0);
    return w;
}
inline EntryWrite place(Registry& r, const PieceId& id, ball::Cell to) {
    Entry* e = r.at(id);
    if (!e) return {};
    const EntryWrite w{e, *e};
    e->row() = to.row;
    e->col() = to.col;
    return w;
}

// The move of `piece` from the cell its entry holds to `to`, as `source`
// takes it on this board now: the model's angles from the cell-angle grid,
// the pieces it takes, those its end promotes and its capture flag (1 when
// it takes a piece, else `killed`, the flag as it stands).
Move moveOf(const Position& p, const PieceId& piece, ball::Cell to, Source source, int killed);

// What a change of the position did, for the presentation to show.
struct Outcome {
    const Move& move;                 // its captures off the board, its piece on `to`, its promotions in
    std::array<bool, 2> kingTaken{};  // by side (white, black): that side is lost
};

// The side to move switches, white to black and black to white; any other
// value of `thisturn` stays.
void nextTurn(Position& p);

// The change a move makes: the pieces it takes leave the board (a king's
// side is lost), the mover stands on its target, the pieces it promotes give
// their cells to their queens and genies, with `switchesTurn` the side to
// move switches, and the census is rebuilt. It marks no change bit: the
// step that applies the move tells the exchange what changed.
Outcome changePosition(Position& p, const Move& m, bool switchesTurn);

}  // namespace orb
