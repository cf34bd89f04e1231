// The validation against a brute-force walker over the ball, on random
// mid-game positions of every controller, for every kind and every cell.
//
// The walker is written here from the rules of the game alone and shares no
// code with the production geometry: it unfolds a line over the pole instead
// of stepping round it, and it reads the pieces from the registry, not the
// census.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "board/layout.h"
#include "board_fixture.h"

namespace orb::test {
namespace {

namespace walker {

struct Square {
    int r, c;  // row 1..12, column 1..24
    bool operator==(const Square&) const = default;
};

int col24(int c) { return ((c - 1) % 24 + 24) % 24 + 1; }

// A line of n steps from `s` with dr rows and dc columns a step, unfolded:
// rows past row 1 (0, -1, ...) are rows 1, 2, ... beyond the north pole,
// rows past row 12 are rows 12, 11, ... beyond the south pole. Beyond a pole
// a straight line lies on the opposite meridian, and a diagonal one lands
// on the polar row 11 columns on in the direction it was going (12 - dc
// from the last cell before the pole, so 12 - 2 dc from the unfolded column).
Square along(Square s, int dr, int dc, int n, bool& overPole) {
    int r = s.r + dr * n, c = s.c + dc * n;
    if (r >= 1 && r <= 12) return {r, col24(c)};
    overPole = true;
    int folded = r < 1 ? 1 - r : 25 - r;
    return {folded, col24(c + 12 - 2 * dc)};
}

// A leap: the row part goes straight (over the pole onto the opposite
// meridian when it gets there), the column part is counted from there.
Square leapTo(Square s, int dr, int dc, bool& overPole) {
    int r = s.r + dr;
    int c = s.c;
    if (r < 1 || r > 12) {
        overPole = true;
        r = r < 1 ? 1 - r : 25 - r;
        c += 12;
    }
    return {r, col24(c + dc)};
}

struct Path {
    std::vector<Square> between;
    bool overPole = false;
    bool diagonal = false;
};

enum class Move { Step, Slide, Glide };

struct Rules {
    bool straight = false, diagonal = false;
    int reach = 0;
    int leapA = 0, leapB = 0;  // a leaper's (a, b)
    Move move = Move::Step;
    bool pawnLike = false, delegateLike = false;
};

// From the overview of the game: the king steps one cell any way; queen, rook
// and bishop slide up to 7; knight (1,2) and jester (1,3) leap; ghost, ninja
// and genie glide up to 4, passing over pieces onto an empty cell; the
// matador moves up to 2; pawns step orthogonally and take diagonally,
// delegates the other way round.
Rules rulesOf(Kind k) {
    switch (k) {
        case Kind::King: return {true, true, 1, 0, 0, Move::Step};
        case Kind::Queen: return {true, true, 7, 0, 0, Move::Slide};
        case Kind::Rook: return {true, false, 7, 0, 0, Move::Slide};
        case Kind::Bishop: return {false, true, 7, 0, 0, Move::Slide};
        case Kind::Matador: return {true, true, 2, 0, 0, Move::Slide};
        case Kind::Knight: return {false, false, 0, 1, 2, Move::Step};
        case Kind::Jester: return {false, false, 0, 1, 3, Move::Step};
        case Kind::Ghost: return {true, false, 4, 0, 0, Move::Glide};
        case Kind::Ninja: return {false, true, 4, 0, 0, Move::Glide};
        case Kind::Genie: return {true, true, 4, 0, 0, Move::Glide};
        case Kind::Pawn: return {true, true, 1, 0, 0, Move::Step, true, false};
        case Kind::Delegate: return {true, true, 1, 0, 0, Move::Step, false, true};
    }
    return {};
}

// Every path of the piece's lines and leaps from `from` to `to`.
std::vector<Path> paths(const Rules& k, Square from, Square to) {
    std::vector<Path> out;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) continue;
            bool diagonal = dr != 0 && dc != 0;
            if (diagonal ? !k.diagonal : !k.straight) continue;
            for (int n = 1; n <= k.reach; ++n) {
                Path p;
                p.diagonal = diagonal;
                bool over = false;
                for (int i = 1; i < n; ++i) p.between.push_back(along(from, dr, dc, i, over));
                if (along(from, dr, dc, n, over) == to) {
                    p.overPole = over;
                    out.push_back(p);
                }
            }
        }
    if (k.leapA != 0)
        for (int sa : {-1, 1})
            for (int sb : {-1, 1})
                for (bool swap : {false, true}) {
                    int dr = sa * (swap ? k.leapB : k.leapA), dc = sb * (swap ? k.leapA : k.leapB);
                    Path p;
                    if (leapTo(from, dr, dc, p.overPole) == to) out.push_back(p);
                }
    return out;
}

struct Position {
    std::vector<Square> white, black;
    bool offline = false;
    int movingX = 0, movingY = 0;
    // The kind moving, for the exception below.
    Kind kind = Kind::King;

    bool has(const std::vector<Square>& side, Square s) const {
        for (Square q : side)
            if (q == s) return true;
        return false;
    }
    bool occupied(Square s) const { return has(white, s) || has(black, s); }
    // Whether a piece on the cell counts in a way. The Parts' own rule: offline,
    // while the computer simulates a move, pieces on row movingX or in column
    // movingY are left out, except from the queen's, bishop's and matador's
    // ways over a pole, whose checks see every piece but the one on the cell
    // (movingX, movingY) that the simulated move has left.
    bool counts(Square s, bool overPole) const {
        if (!occupied(s)) return false;
        if (!offline) return true;
        bool poleCheck = overPole && (kind == Kind::Queen || kind == Kind::Bishop || kind == Kind::Matador);
        if (poleCheck) return s.r != movingX || s.c != movingY;
        return s.r != movingX && s.c != movingY;
    }
    bool clear(const Path& p) const {
        for (Square s : p.between)
            if (counts(s, p.overPole)) return false;
        return true;
    }
};

// The walker's verdict: may the piece of `side` go from `from` to `to`?
bool mayMove(const Position& pos, Kind kind, bool white, Square from, Square to) {
    const Rules k = rulesOf(kind);
    std::vector<Path> all = paths(k, from, to);
    if (all.empty()) return false;
    const auto& enemies = white ? pos.black : pos.white;
    if (k.pawnLike || k.delegateLike) {
        // Takes exactly when an enemy stands there, along its capture step.
        bool enemy = pos.has(enemies, to);
        bool wantDiagonal = k.pawnLike == enemy;
        for (const Path& p : all)
            if (p.diagonal == wantDiagonal) return true;
        return false;
    }
    if (k.move == Move::Step) return true;
    if (k.move == Move::Slide) {
        // Any clear way. Meant difference: the two diagonal ways over a pole
        // onto the opposite meridian (rows 1 and 2, or 11 and 12) are judged
        // together by the Parts' diagonal pole check, which refuses the
        // crossing when a piece stands on either; the straight way or a way
        // along the board still decides on its own.
        std::vector<const Path*> diagonalPole;
        for (const Path& p : all) {
            if (p.diagonal && p.overPole)
                diagonalPole.push_back(&p);
            else if (pos.clear(p))
                return true;
        }
        if (diagonalPole.empty()) return false;
        for (const Path* p : diagonalPole)
            if (!pos.clear(*p)) return false;
        return true;
    }
    // A glide: onto an empty cell whatever lies between. Meant difference:
    // the overview asks a clear path for a capture; the Parts refuse it when
    // any of its ways is blocked (the ninja's two ways and the genie's three
    // onto the opposite meridian one row off the pole). An occupant on a cell
    // left out of the trial counts as no occupant.
    bool occupant = pos.counts(to, false);
    if (!occupant) return true;
    for (const Path& p : all)
        if (!pos.clear(p)) return false;
    return true;
}

}  // namespace walker

// The kinds of the rule set and the entry of a white piece of each.
std::vector<PieceId> movers(const Profile& p, Side s) {
    std::vector<PieceId> out;
    for (Kind k : kKinds) {
        bool infinityOnly = k == Kind::Ghost || k == Kind::Ninja || k == Kind::Jester || k == Kind::Matador ||
                            k == Kind::Delegate || k == Kind::Genie;
        if (infinityOnly && !p.infinity()) continue;
        out.push_back({s, k, (k == Kind::King || k == Kind::Queen) ? 0 : 1});
    }
    return out;
}

TEST(WalkerProperty, ValidationAgreesWithTheWalkerOnRandomPositions) {
    std::mt19937 rng(20261226);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    long compared = 0;
    for (const Profile* p : kAll) {
        Board b(*p);
        for (int round = 0; round < 40; ++round) {
            // A mid-game position: a random share of the starting pieces and of
            // the promoted ones, each on its own random cell.
            b.clear();
            std::set<std::pair<int, int>> used;
            auto freeCell = [&](bool nearPole) {
                for (;;) {
                    int r = nearPole ? (pick(0, 1) ? pick(1, 3) : pick(10, 12)) : pick(1, 12);
                    Cell c{r, pick(1, 24)};
                    if (used.insert({c.row, c.col}).second) return c;
                }
            };
            std::vector<PieceId> pieces;
            int share = pick(15, 85);
            for (const Placement& pl : startingPlacements(*p))
                if (pick(1, 100) <= share) pieces.push_back(pl.id);
            for (Side s : kSides)
                for (int n = 1; n <= (p->infinity() ? 9 : 14); ++n) {
                    if (pick(1, 10) == 1) pieces.push_back({s, Kind::Queen, n});
                    if (p->infinity() && pick(1, 10) == 1) pieces.push_back({s, Kind::Genie, n});
                }
            {
                Position::Edit board(b.c.position, b.c.engine.log());
                for (const PieceId& id : pieces) board.set(id, 1, 0, 0);
            }

            for (Side side : kSides) {
                b.c.move.turncolor = side;
                for (const PieceId& mover : movers(*p, side)) {
                    // Every piece somewhere; the mover often near a pole.
                    used.clear();
                    Cell from = freeCell(pick(0, 1) == 1);
                    walker::Position pos;
                    pos.kind = mover.kind;
                    pos.offline = p->offline();
                    {
                        Position::Edit board(b.c.position, b.c.engine.log());
                        board.set(mover, 1, from.row, from.col);
                        for (const PieceId& id : pieces) {
                            if (id == mover) continue;
                            Cell at = freeCell(pick(0, 2) == 0);
                            board.set(id, 1, at.row, at.col);
                            (id.side == Side::White ? pos.white : pos.black).push_back({at.row, at.col});
                        }
                    }
                    // Now and then the computer simulates a move from some cell.
                    b.c.position.clearPassOver();
                    if (pick(1, 4) == 1) {
                        const int row = pick(1, 12);
                        b.c.position.setPassOver(row, pick(1, 24));
                    }
                    pos.movingX = b.c.position.movingX();
                    pos.movingY = b.c.position.movingY();
                    for (int r = 1; r <= 12; ++r)
                        for (int c = 1; c <= 24; ++c) {
                            bool expected = walker::mayMove(pos, mover.kind, side == Side::White,
                                                            {from.row, from.col}, {r, c});
                            ASSERT_EQ(b.valid(mover, {r, c}), expected)
                                << p->name << " " << pieceKey(*p, mover) << " " << from << " to " << Cell{r, c}
                                << " moving " << pos.movingX << "," << pos.movingY << " round " << round;
                            // The typed check gives the same verdict, with and without
                            // the own-piece test.
                            ASSERT_EQ(moveAllowed(b.c.position, mover.kind, side, from, {r, c}, false), expected);
                            ASSERT_EQ(moveAllowed(b.c.position, mover.kind, side, from, {r, c}, true),
                                      expected && !pos.has(side == Side::White ? pos.white : pos.black, {r, c}));
                            ++compared;
                        }
                    Position::Edit(b.c.position, b.c.engine.log()).set(mover, 0, 0, 0);
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace orb::test
