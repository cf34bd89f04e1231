#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/white_computer.h"
#include "board/cell_names.h"
#include "board/census.h"
#include "play/apply.h"
#include "play/click.h"
#include "play/move_check.h"
#include "rules/validation.h"
#include "support/game.h"

namespace orb::test {

// Games of the computer against a random legal mover or against itself
// (white played by the computer on a mirrored board), headless and seeded,
// checking after every move what must always hold.
enum class WhitePlayer { Random, Computer };

struct SoakFigures {
    int games = 0, whiteMoves = 0, blackMoves = 0;
    int lastResortMoves = 0, whiteLastResortMoves = 0;  // the driver's fallback, black's and the white computer's
    int whiteWins = 0, blackWins = 0, unfinished = 0;
    // Black replies after which white may take the piece just moved (of
    // them, only along a line through the cell it left, and with no black
    // piece to take back), and after which white may take the black king
    // (moved or not): of them, those where some legal black move would have
    // kept the king safe; and the games with at least one such king move.
    int movedPieceTakeable = 0, takeableThroughCellLeft = 0, takeableUndefended = 0, kingTakeable = 0;
    int kingTakeableAvoidable = 0, gamesKingTakeable = 0;
    double longestReplyMs = 0, longestWhiteReplyMs = 0;  // the frames that ran the computer's calls
    std::vector<double> replyMs;                         // every black reply
    std::vector<std::string> faults;  // empty when every check held
};

namespace soak {

struct Move {
    PieceId piece;
    int row, col;
};

// Every legal move of the side, by the typed check.
inline std::vector<Move> legalMoves(const Controller& c, Side s) {
    std::vector<Move> out;
    for (const PieceId& id : c.position.registry().declared()) {
        const Entry& e = *c.position.registry().at(id);
        if (id.side != s || e.alive() != 1) continue;
        for (int r = 1; r <= 12; ++r)
            for (int col = 1; col <= 24; ++col)
                if (moveAllowed(c.position, id.kind, s, {e.row(), e.col()}, {r, col}, true))
                    out.push_back({id, r, col});
    }
    return out;
}

// No two live pieces on one cell; the census is what the registry gives.
inline std::string invariantFault(const Controller& c) {
    std::vector<std::pair<int, int>> cells;
    for (const PieceId& id : c.position.registry().declared()) {
        const Entry& e = *c.position.registry().at(id);
        if (e.alive() != 1) continue;
        std::pair<int, int> cell{e.row(), e.col()};
        for (const auto& other : cells)
            if (other == cell) return "two live pieces on row " + std::to_string(cell.first) + " col " + std::to_string(cell.second);
        cells.push_back(cell);
    }
    const auto& slots = censusSlots(c.profile.rules);
    for (size_t i = 0; i < c.position.censusX().size(); ++i) {
        const Entry* e = i < slots.size() ? c.position.registry().at(slots[i]) : nullptr;
        const int row = e ? e->row() : 0, col = e ? e->col() : 0;
        if (c.position.censusX()[i] != row || c.position.censusY()[i] != col)
            return "census slot " + std::to_string(i) + " differs from the registry";
    }
    return {};
}

using Snapshot = std::vector<Entry>;
inline Snapshot snapshot(const Controller& c) {
    Snapshot s;
    for (const PieceId& id : c.position.registry().declared()) s.push_back(*c.position.registry().at(id));
    return s;
}
inline void restore(Controller& c, const Snapshot& s) {
    Position::Edit board(c.position, c.engine.log());
    size_t i = 0;
    for (const PieceId& id : c.position.registry().declared()) board.set(id, s[i++]);
}

// The black move between two positions: the piece that left its cell and
// where it (or the queen or genie it became) now stands.
inline std::optional<Move> blackMove(const Controller& c, const Snapshot& before, const Snapshot& after) {
    std::optional<PieceId> mover;
    std::optional<std::pair<int, int>> to;
    size_t i = 0;
    for (const PieceId& id : c.position.registry().declared()) {
        const Entry &b = before[i], &a = after[i];
        ++i;
        if (id.side != Side::Black || a == b) continue;
        if (b.alive() == 1) {
            if (mover) return std::nullopt;  // two pieces changed
            mover = id;
        }
        if (a.alive() == 1) to = std::pair{a.row(), a.col()};
    }
    if (!mover || !to) return std::nullopt;
    return Move{*mover, to->first, to->second};
}

// Whether a live piece of the side may move onto the cell, taking what stands there.
inline bool sideTakes(const Controller& c, Side side, ball::Cell cell) {
    for (const PieceId& id : c.position.registry().declared()) {
        const Entry& e = *c.position.registry().at(id);
        if (id.side == side && e.alive() == 1 && moveAllowed(c.position, id.kind, side, {e.row(), e.col()}, cell, true))
            return true;
    }
    return false;
}
inline bool whiteTakes(const Controller& c, ball::Cell cell) { return sideTakes(c, Side::White, cell); }

// An entry of the side that is off the board (a queen not yet promoted), to
// stand a piece of that side on a cell for a while; none when all are out.
inline std::optional<PieceId> spareQueen(const Controller& c, Side side) {
    for (int n : sets::kQueens)
        if (const Entry* e = c.position.registry().at({side, Kind::Queen, n}); e && e->alive() != 1)
            return PieceId{side, Kind::Queen, n};
    return std::nullopt;
}

// Whether white may take the black piece on `to` only along a line through
// `left`, the cell it came from: with a black entry that is off the board (a
// queen not yet promoted) standing on `left`, no white piece may take it.
inline bool whiteTakesThrough(Controller& c, ball::Cell to, ball::Cell left) {
    const std::optional<PieceId> spare = spareQueen(c, Side::Black);
    if (!spare || !whiteTakes(c, to)) return false;
    const Entry was = *c.position.registry().at(*spare);
    Position::Edit(c.position, c.engine.log()).set(*spare, 1, left.row, left.col);
    const bool blocked = !whiteTakes(c, to);
    Position::Edit(c.position, c.engine.log()).set(*spare, was);
    return blocked;
}

// Whether a black piece may take back on the cell once white has taken the
// black `piece` standing there: the piece off the board and a white entry
// that is off it (a queen not yet promoted) standing on the cell in its place.
inline bool blackTakesBack(Controller& c, const PieceId& piece, ball::Cell cell) {
    const std::optional<PieceId> spare = spareQueen(c, Side::White);
    if (!spare) return true;
    const Entry was = *c.position.registry().at(*spare), wasTaken = *c.position.registry().at(piece);
    {
        Position::Edit board(c.position, c.engine.log());
        board.set(piece, 0, 0, 0);
        board.set(*spare, 1, cell.row, cell.col);
    }
    const bool back = sideTakes(c, Side::Black, cell);
    Position::Edit board(c.position, c.engine.log());
    board.set(*spare, was);
    board.set(piece, wasTaken);
    return back;
}

// Whether white may take the black king once black has played the move: its
// white piece on the target (if any) off the board, the mover on it. Taking
// the white king leaves white nothing to take with.
inline bool kingTakeableAfter(Controller& c, const Move& m) {
    const Snapshot was = snapshot(c);
    {
        Position::Edit board(c.position, c.engine.log());
        for (const PieceId& id : c.position.registry().declared()) {
            const Entry& e = *c.position.registry().at(id);
            if (id.side == Side::White && e.alive() == 1 && e.row() == m.row && e.col() == m.col) {
                if (id.kind == Kind::King) return false;
                board.set(id, 0, 0, 0);
            }
        }
        board.set(m.piece, c.position.registry().at(m.piece)->alive(), m.row, m.col);
    }
    const Entry& king = *c.position.registry().at({Side::Black, Kind::King, 0});
    const bool takeable = king.alive() == 1 && whiteTakes(c, {king.row(), king.col()});
    restore(c, was);
    return takeable;
}

// Whether some legal black move keeps the black king from being taken.
inline bool someMoveKeepsKing(Controller& c) {
    for (const Move& m : legalMoves(c, Side::Black))
        if (!kingTakeableAfter(c, m)) return true;
    return false;
}

// The text move check of a cell click, with the fields put back.
inline bool acceptedByMoveCheck(Controller& c, const PieceId& piece, int row, int col) {
    const std::optional<PieceId> selected = c.move.selected;
    const Aim selected2 = c.move.selected2;
    const std::optional<Side> turncolor = c.move.turncolor;
    c.move.turncolor = piece.side;
    c.move.selected = piece;
    c.move.selected2 = ball::Cell{row, col};
    sortBoneMove(c, cellName(row, col));
    const bool ok = examineMove(c).has_value();
    c.move.isValid = false;
    c.move.selected = selected;
    c.move.selected2 = selected2;
    c.move.turncolor = turncolor;
    return ok;
}

inline int countMoveSounds(Engine& e) {
    int n = 0;
    for (const auto& p : e.audio().drain())
        if (p.clip == "soundFile" || p.clip == "killSound") ++n;
    return n;
}

inline bool computerDue(Engine& e, double within) {
    for (const auto& p : e.scheduler().pending())
        if ((p.name == "computerMove" || p.name == "glitch" || p.name == "dontGlitch") &&
            p.due <= e.clock().time() + within)
            return true;
    return false;
}

inline int countLastResorts(Engine& e) {
    int n = 0;
    for (const auto& line : e.log().drain())
        if (line.text.find("plays its first legal one") != std::string::npos) ++n;
    return n;
}

inline bool computerPending(Engine& e) {
    for (const auto& p : e.scheduler().pending())
        if (p.name == "computerMove" || p.name == "glitch" || p.name == "dontGlitch") return true;
    return false;
}

}  // namespace soak

// Plays `games` games of at most `maxMoves` white moves each; game i is
// seeded with seed + i (the engine's draws and the white mover's).
inline SoakFigures runSoak(const Profile& p, uint64_t seed, int games, int maxMoves,
                           WhitePlayer whitePlayer = WhitePlayer::Random) {
    using namespace soak;
    SoakFigures f;
    auto fault = [&](int game, int move, const std::string& what) {
        f.faults.push_back(std::string(p.name) + " game " + std::to_string(game) + " move " + std::to_string(move) + ": " + what);
    };
    for (int g = 0; g < games; ++g) {
        Game game(p, seed + static_cast<uint64_t>(g));
        Controller& c = game.c();
        Engine& e = game.engine();
        std::mt19937_64 white(seed * 7919 + static_cast<uint64_t>(g));
        std::unique_ptr<WhiteComputer> whiteComputer;
        if (whitePlayer == WhitePlayer::Computer)
            whiteComputer = std::make_unique<WhiteComputer>(p, seed * 7919 + static_cast<uint64_t>(g));
        game.seconds(1.1);
        ++f.games;
        bool finished = false, kingGiven = false;
        for (int m = 0; m < maxMoves && f.faults.empty(); ++m) {
            if (!c.position.whitealive() || !c.position.blackalive()) {
                finished = true;
                break;
            }
            const auto moves = legalMoves(c, Side::White);
            if (moves.empty()) break;
            e.audio().drain();
            if (whiteComputer) {
                const auto start = std::chrono::steady_clock::now();
                if (auto error = whiteComputer->play(c)) fault(g, m, *error);
                const auto end = std::chrono::steady_clock::now();
                f.longestWhiteReplyMs = std::max(f.longestWhiteReplyMs,
                                                 std::chrono::duration<double, std::milli>(end - start).count());
                f.whiteLastResortMoves += countLastResorts(whiteComputer->engine());
            } else {
                const Move w = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(white)];
                SelectPiece(c, w.piece);
                SelectSpace(c, {w.row, w.col});
            }
            ++f.whiteMoves;
            if (c.position.thisturn() != 2) {
                fault(g, m, "the white move was not applied");
                break;
            }
            if (auto bad = invariantFault(c); !bad.empty()) fault(g, m, "after white: " + bad);
            e.audio().drain();
            game.frames(1);
            const Snapshot before = snapshot(c);
            const bool blackCanMove = c.position.blackalive() && !legalMoves(c, Side::Black).empty();
            // The reply's window: until no call of the computer is pending;
            // the frames that run one of its calls count as its reply time.
            double replyMs = 0;
            for (int frame = 0; computerPending(e) && frame < 60 * 5; ++frame) {
                const bool due = computerDue(e, 1.5 / 60.0);
                const auto start = std::chrono::steady_clock::now();
                game.frames(1);
                if (due)
                    replyMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            }
            f.replyMs.push_back(replyMs);
            f.longestReplyMs = std::max(f.longestReplyMs, replyMs);
            if (computerPending(e)) fault(g, m, "the computer's calls are still pending after 5 seconds");
            const int replies = countMoveSounds(e);
            f.lastResortMoves += countLastResorts(e);
            if (!c.position.blackalive() || !c.position.whitealive()) {
                if (replies > (c.position.blackalive() ? 1 : 0)) fault(g, m, "a move after the game was decided");
                finished = true;
                break;
            }
            if (!blackCanMove) break;  // black is stuck: the game ends undecided
            if (replies != 1) {
                fault(g, m, std::to_string(replies) + " black moves in one reply");
                break;
            }
            if (c.position.thisturn() != 1) fault(g, m, "white is not to move after the reply");
            const Snapshot after = snapshot(c);
            const auto b = blackMove(c, before, after);
            if (!b) {
                fault(g, m, "no single black piece moved");
                break;
            }
            restore(c, before);
            const bool legal = acceptedByMoveCheck(c, b->piece, b->row, b->col);
            restore(c, after);
            if (!legal)
                fault(g, m, objectName(p, b->piece) + " to " + cellName(b->row, b->col) + " is refused by the move check");
            if (auto bad = invariantFault(c); !bad.empty()) fault(g, m, "after black: " + bad);
            ++f.blackMoves;
            const bool takeable = whiteTakes(c, {b->row, b->col});
            f.movedPieceTakeable += takeable;
            f.takeableUndefended += takeable && !blackTakesBack(c, b->piece, {b->row, b->col});
            const std::vector<PieceId> ids = c.position.registry().declared();
            const Entry& left = before[static_cast<size_t>(std::find(ids.begin(), ids.end(), b->piece) - ids.begin())];
            f.takeableThroughCellLeft += whiteTakesThrough(c, {b->row, b->col}, {left.row(), left.col()});
            const Entry& king = *c.position.registry().at({Side::Black, Kind::King, 0});
            if (king.alive() == 1 && whiteTakes(c, {king.row(), king.col()})) {
                ++f.kingTakeable;
                kingGiven = true;
                restore(c, before);
                f.kingTakeableAvoidable += someMoveKeepsKing(c);
                restore(c, after);
            }
            game.frames(1);
        }
        f.gamesKingTakeable += kingGiven;
        if (finished) {
            if (!c.position.blackalive()) ++f.whiteWins;
            if (!c.position.whitealive()) ++f.blackWins;
        } else {
            ++f.unfinished;
        }
        if (!f.faults.empty()) break;
    }
    return f;
}

}  // namespace orb::test
