#pragma once

#include <random>
#include <set>
#include <sstream>
#include <string>

#include "board/layout.h"
#include "board/position.h"
#include "computer/computer.h"
#include "engine/false_warnings.h"
#include "engine/log.h"
#include "engine/random.h"
#include "play/bookkeeping.h"
#include "play/position.h"
#include "support/board.h"
#include "support/soak.h"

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
    // The same, with each king standing far off unless the pieces place it.
    ComputerBoard& putWithKings(const std::string& pieces) {
        std::string all = pieces;
        if (!contains(all, "whiteking")) all += ", whiteking 11 20";
        if (!contains(all, "blackking")) all += ", blackking 1 13";
        return put(all);
    }
    void blackToMove() {
        c().position.setSideToMove(2);
        c().move.turncolor = Side::Black;
        c().move.isValid = false;
    }

    // Runs a stage of the computer as an operation called by name does.
    template <class Stage>
    auto run(Stage&& stage) {
        Computer k(c());
        return stage(k);
    }

    // The piece's alive flag, row and column as "1 5 13".
    std::string entry(const std::string& key) {
        const Entry& e = *c().position.registry().at(id(key));
        return std::to_string(e.alive()) + " " + std::to_string(e.row()) + " " + std::to_string(e.col());
    }

private:
    SceneBoard board_;
};

// The parts the computer's stages work on, on a board of their own: no
// game, no scene, no engine, no scene script. An empty board, black to move,
// the computer's marks as a game starts them; a move a stage commits
// changes the position alone (Position::change), and each end of a turn is
// counted.
class BareBoard {
public:
    explicit BareBoard(const Profile& p) : position(p) {
        position.start(log);
        {
            Position::Edit board(position, log);
            for (const PieceId& id : position.registry().declared()) board.set(id, 0, 0, 0);
        }
        allocateMarks(state.marks, p);
        initTriedDirections(state);
        resetTriedDirections(state);
        resetTried(state);
        position.setSideToMove(2);
        move.turncolor = Side::Black;
    }
    BareBoard(const BareBoard&) = delete;
    BareBoard& operator=(const BareBoard&) = delete;

    Position position;
    MoveUnderTest move;
    ComputerState state;
    Random random{1};
    Log log;
    PersonsMove personsMove;
    std::vector<Move> played;
    int turnsEnded = 0, retriesCancelled = 0;

    // "whiterook1 5 13, blackking 6 2", by the pieces' keys.
    BareBoard& put(const std::string& pieces) {
        std::istringstream in(pieces);
        std::string key;
        int row = 0, col = 0;
        char sep = 0;
        Position::Edit board(position, log);
        while (in >> key >> row >> col) {
            for (const PieceId& id : position.registry().declared())
                if (pieceKey(position.profile, id) == key) board.set(id, 1, row, col);
            in >> sep;
        }
        return *this;
    }

    // Runs a stage of the computer on these parts alone.
    template <class Stage>
    auto run(Stage&& stage) {
        OnTheseParts k(*this);
        return stage(k);
    }

private:
    class OnTheseParts final : public TrialMoves {
    public:
        explicit OnTheseParts(BareBoard& b)
            : TrialMoves(b.position, b.move, b.state, b.random, b.log, b.personsMove), b_(b) {}

    private:
        Move play(const PieceId& piece, ball::Cell to) override {
            Move m = moveOf(b_.position, piece, to, Source::Computer, 0);
            b_.position.change(m, true);
            b_.played.push_back(m);
            return m;
        }
        void turnEnded(bool cancels) override {
            ++b_.turnsEnded;
            if (cancels) ++b_.retriesCancelled;
        }
        BareBoard& b_;
    };
};

// Registry, census and the trial exclusion, as one text: equal texts, equal
// positions.
inline std::string position(const Position& p) {
    std::ostringstream out;
    for (const PieceId& id : p.registry().declared()) {
        const Entry& e = *p.registry().at(id);
        out << e.alive() << e.row() << "," << e.col() << " ";
    }
    for (size_t i = 0; i < p.censusX().size(); ++i) out << p.censusX()[i] << "," << p.censusY()[i] << " ";
    out << p.movingX() << "," << p.movingY();
    return out.str();
}
inline std::string position(const Controller& c) { return position(c.position); }

// The stages of a restore test, run one after another on a position: a
// stage that plays nothing must leave the position as it found it; one that
// moves is undone to `entries` for the next. The call is false when a stage
// that played nothing changed the position.
struct RestoreRuns {
    int quiet = 0, moved = 0;

    template <class Play>
    bool operator()(Controller& c, const soak::Snapshot& entries, Play&& play) {
        const std::string before = position(c);
        if (play()) {
            ++moved;
            soak::restore(c, entries);
            return true;
        }
        ++quiet;
        return position(c) == before;
    }
};

// The lock marks set, as "rook1 king".
inline std::string locks(const Controller& c) {
    std::string out;
    ORB_FALSE_RESTRICT_BEGIN
    for (Kind k : kKinds)
        for (size_t n = 0; n < c.computer.marks.locked[k].size(); ++n)
            if (c.computer.marks.locked[k][n])
                out += (out.empty() ? "" : " ") + std::string(kindWord(k)) + std::to_string(n);
    ORB_FALSE_RESTRICT_END
    if (c.computer.marks.kingLocked) out += out.empty() ? "king" : " king";
    return out;
}

// Scatters the starting pieces of the rule set over the ball, a third of
// them (never a king) taken, by the generator.
inline void scatter(Controller& c, std::mt19937& rng) {
    std::set<std::pair<int, int>> used;
    Position::Edit board(c.position, c.engine.log());
    for (const PieceId& id : c.position.registry().declared()) board.set(id, 0, 0, 0);
    for (const Placement& pl : startingPlacements(c.profile)) {
        if (pl.id.kind != Kind::King && rng() % 3 == 0) continue;
        std::pair<int, int> cell;
        do cell = {static_cast<int>(rng() % 12) + 1, static_cast<int>(rng() % 24) + 1};
        while (!used.insert(cell).second);
        board.set(pl.id, 1, cell.first, cell.second);
    }
}

}  // namespace orb::test
