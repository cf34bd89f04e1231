#pragma once

#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/cell_names.h"
#include "board/piece_lookup.h"
#include "engine/scene.h"
#include "play/click.h"
#include "play/move_check.h"
#include "support/game.h"
#include "view/highlight.h"

namespace orb::test {

// One part of the highlighting, run on its own.
using HighlightPart = void (*)(const Position&, const std::optional<PieceId>&, ball::Cell, HighlightProbes&, SceneRefs&);

using CellList = std::set<std::pair<int, int>>;

// A game whose board holds only the pieces a test puts on it.
class SceneBoard {
public:
    // An empty board, or the starting position.
    explicit SceneBoard(const Profile& p, bool empty = true) : game_(p) {
        if (empty) clear();
    }

    // Takes every piece off the board; white to move.
    void clear() {
        {
            Position::Edit board(c().position, c().engine.log());
            for (const PieceId& id : c().position.registry().declared()) board.set(id, 0, 0, 0);
        }
        c().move.turncolor = Side::White;
    }

    Game& game() { return game_; }
    Controller& c() { return game_.c(); }

    PieceId id(const std::string& key) {
        for (const PieceId& id : c().position.registry().declared())
            if (pieceKey(c().profile, id) == key) return id;
        throw std::runtime_error("no piece " + key);
    }
    std::string object(const std::string& key) { return objectName(c().profile, id(key)); }

    // Puts the piece (its key, "whitebishop1") on the cell.
    SceneBoard& put(const std::string& key, int row, int col) {
        Position::Edit(c().position, c().engine.log()).set(id(key), 1, row, col);
        return *this;
    }

    // Selects the piece as a click on it does and returns the lit cells.
    CellList select(const std::string& key) {
        SelectPiece(c(), id(key));
        return lit();
    }

    // Loads the piece into the selection fields as the selection does, with
    // every light cleared, and runs one part of the highlighting alone.
    CellList run(const std::string& key, HighlightPart part) {
        resetRanged(c().probes, c().profile);
        resetSpaceHighlights(c().probes, c().scene);
        relayArray(c().position, c().move, lookUp(c().position, object(key)));
        c().move.currentPosition = {c().move.relayChosenPiece->row(), c().move.relayChosenPiece->col()};
        part(c().position, c().move.chosenPiece, c().move.currentPosition, c().probes, c().scene);
        return lit();
    }

    CellList lit() {
        CellList out;
        for (int r = 1; r <= 12; ++r)
            for (int col = 1; col <= 24; ++col) {
                const Object* o = c().scene.findObject(cellName(r, col));
                if (o && o->renderer->material->shader == kShaderGlow) out.insert({r, col});
            }
        return out;
    }

    // The cells a click would accept for the piece: the move check of a
    // cell click, with the side in `turncolor` to move.
    CellList accepted(const std::string& key) {
        CellList out;
        for (int r = 1; r <= 12; ++r)
            for (int col = 1; col <= 24; ++col) {
                c().move.selected = id(key);
                c().move.selected2 = ball::Cell{r, col};
                sortBoneMove(c(), cellName(r, col));
                if (examineMove(c())) out.insert({r, col});
            }
        return out;
    }

private:
    Game game_;
};

// "1,18 2,19" as cells.
inline CellList cells(const std::string& text) {
    CellList out;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        auto comma = w.find(',');
        out.insert({std::stoi(w.substr(0, comma)), std::stoi(w.substr(comma + 1))});
    }
    return out;
}

// Puts "whitebishop1 3 5, blackpawn1 2 19" on the board.
inline void setUp(SceneBoard& b, const std::string& pieces) {
    std::istringstream in(pieces);
    std::string key;
    int r = 0, col = 0;
    char sep = 0;
    while (in >> key >> r >> col) {
        b.put(key, r, col);
        in >> sep;
    }
}

inline std::string describe(const CellList& cells) {
    std::ostringstream out;
    for (auto [r, c] : cells) out << "(" << r << "," << c << ") ";
    return out.str();
}

}  // namespace orb::test
