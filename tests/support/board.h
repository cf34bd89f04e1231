#pragma once

#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/setup.h"
#include "engine/scene.h"
#include "play/click.h"
#include "play/move_check.h"
#include "support/game.h"

namespace orb::test {

using CellList = std::set<std::pair<int, int>>;

// A game whose board holds only the pieces a test puts on it.
class Board {
public:
    explicit Board(const Profile& p) : game_(p) { clear(); }

    // Takes every piece off the board; white to move.
    void clear() {
        for (const PieceId& id : c().registry.declared()) c().registry.at(id)->set(0, 0, 0);
        recordGrid(c());
        c().turncolor = "white";
    }

    Game& game() { return game_; }
    Controller& c() { return game_.c(); }

    PieceId id(const std::string& key) {
        for (const PieceId& id : c().registry.declared())
            if (pieceKey(c().profile, id) == key) return id;
        throw std::runtime_error("no piece " + key);
    }
    std::string object(const std::string& key) { return objectName(c().profile, id(key)); }

    // Puts the piece (its key, "whitebishop1") on the cell.
    Board& put(const std::string& key, int row, int col) {
        c().registry.at(id(key))->set(1, row, col);
        recordGrid(c());
        return *this;
    }

    // Selects the piece as a click on it does and returns the lit cells.
    CellList select(const std::string& key) {
        SelectPiece(c(), object(key));
        return lit();
    }

    CellList lit() {
        CellList out;
        for (int r = 1; r <= 12; ++r)
            for (int col = 1; col <= 24; ++col) {
                const Object* o = c().findObject(cellName(r, col));
                if (o && o->renderer->material->shader == kShaderGlow) out.insert({r, col});
            }
        return out;
    }

    // The cells a click would accept for the piece: the move check of a
    // cell click, with the side in `turncolor` to move.
    CellList accepted(const std::string& key) {
        CellList out;
        const std::string piece = object(key);
        for (int r = 1; r <= 12; ++r)
            for (int col = 1; col <= 24; ++col) {
                c().isValid = false;
                c().selected = piece;
                c().selected2 = cellName(r, col);
                sortBoneMove(c());
                examineMove(c());
                if (c().isValid) out.insert({r, col});
            }
        return out;
    }

private:
    Game game_;
};

inline std::string describe(const CellList& cells) {
    std::ostringstream out;
    for (auto [r, c] : cells) out << "(" << r << "," << c << ") ";
    return out.str();
}

}  // namespace orb::test
