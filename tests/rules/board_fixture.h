#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "board/census.h"
#include "board/position.h"
#include "engine/engine.h"
#include "play/controller.h"
#include "rules/ball.h"
#include "rules/validation.h"

namespace orb::ball {
inline std::ostream& operator<<(std::ostream& o, Cell c) { return o << "(" << c.row << ", " << c.col << ")"; }
}  // namespace orb::ball

namespace orb::test {

using ball::Cell;

// A game of one controller with an empty board, white to move, for the rules
// tests: pieces are placed straight into the registry and the census rebuilt.
struct Board {
    Engine engine{EngineOptions{1, true, false, {}}};
    Behaviour behaviour;
    Controller c;

    explicit Board(const Profile& p) : c(p, engine, behaviour) {
        c.position.start(c.engine.log());
        c.move.turncolor = Side::White;
        clear();
    }

    void clear() {
        Position::Edit board(c.position, c.engine.log());
        for (const PieceId& id : c.position.registry().declared()) board.set(id, 0, 0, 0);
    }
    void place(const PieceId& id, Cell at) {
        Position::Edit(c.position, c.engine.log()).set(id, 1, at.row, at.col);
    }
    // Black pieces on the cells, in census order: pieces in the way, or to be taken.
    void others(std::initializer_list<Cell> cells) { others(std::vector<Cell>(cells)); }
    void others(const std::vector<Cell>& cells) {
        Position::Edit board(c.position, c.engine.log());
        size_t next = 0;
        for (const PieceId& id : censusSlots(c.profile.rules)) {
            if (next == cells.size()) break;
            if (id.side != Side::Black) continue;
            board.set(id, 1, cells[next].row, cells[next].col);
            ++next;
        }
    }

    // Loads the piece into the move under test as a move check does.
    void load(const PieceId& id, Cell to) {
        const Entry& e = *c.position.registry().at(id);
        c.move.chosenPiece = id;
        c.move.currentPosition = {e.row(), e.col()};
        c.move.tryPosition = to;
    }
    // The range validation and the own-piece test of the move under test as it stands.
    Ruling range(const PieceId& id) const {
        return rangeValid(c.position, c.move.turncolor, id, c.move.currentPosition, c.move.tryPosition);
    }
    bool spot() const { return checkspot(c.position, c.move.turncolor, c.move.tryPosition); }
    // Whether the kind's block ended the last validation valid() ran.
    bool ended = false;
    // The range validation's verdict for the piece, none counting as refused.
    bool valid(const PieceId& id, Cell to) {
        load(id, to);
        const Ruling r = range(id);
        ended = r.ends;
        return r.verdict.value_or(false);
    }
    // Places the piece, then its verdict.
    bool valid(const PieceId& id, Cell from, Cell to) {
        place(id, from);
        return valid(id, to);
    }
};

inline const Profile* const kInfinity[] = {&profiles::singleInfinity, &profiles::aloneInfinity,
                                           &profiles::infinityOnline};
inline const Profile* const kAll[] = {&profiles::singleInfinity, &profiles::aloneInfinity, &profiles::singlePlayer,
                                      &profiles::aloneClassic,   &profiles::infinityOnline, &profiles::gamestart};

}  // namespace orb::test
