#pragma once

#include <string>

#include "computer/computer.h"
#include "support/board.h"

namespace orb::test {

// A game against the computer with an empty board and black to move: pieces
// are put on it by their keys, and the computer's stages run on it.
class ComputerBoard {
public:
    explicit ComputerBoard(const Profile& p) : board_(p) { blackToMove(); }

    Controller& c() { return board_.c(); }
    Game& game() { return board_.game(); }
    PieceId id(const std::string& key) { return board_.id(key); }

    // "whiterook1 5 13, blackking 6 2"
    ComputerBoard& put(const std::string& pieces) {
        setUp(board_, pieces);
        return *this;
    }
    void blackToMove() {
        c().thisturn = 2;
        c().turncolor = "black";
        c().isValid = false;
    }

    // Runs a stage of the computer as an operation called by name does.
    template <class Stage>
    auto run(Stage&& stage) {
        Computer k(c());
        return stage(k);
    }

    // The piece's alive flag, row and column as "1 5 13".
    std::string entry(const std::string& key) {
        const Entry& e = *c().registry.at(id(key));
        return std::to_string(e.alive()) + " " + std::to_string(e.row()) + " " + std::to_string(e.col());
    }

private:
    SceneBoard board_;
};

}  // namespace orb::test
