#include "board/layout.h"

#include "board/piece_sets.h"

namespace orb {

namespace {

// One cell of white's block (rows 4..9, columns 11..15); black's piece of the
// same kind stands twelve columns away, with its own number where it differs.
struct Cell {
    Kind kind;
    int n;
    int blackN;  // -1: the same number as white's
};
constexpr Cell X{Kind::King, -1, -1};  // an empty cell of the block

using Block = Cell[6][5];

constexpr Cell P(int n) { return {Kind::Pawn, n, -1}; }
constexpr Cell D(int n) { return {Kind::Delegate, n, -1}; }
constexpr Cell R(int n, int b = -1) { return {Kind::Rook, n, b}; }
constexpr Cell B(int n) { return {Kind::Bishop, n, -1}; }
constexpr Cell N(int n) { return {Kind::Knight, n, -1}; }
constexpr Cell K{Kind::King, 0, -1};
constexpr Cell Q{Kind::Queen, 0, -1};
constexpr Cell GH{Kind::Ghost, 1, -1};
constexpr Cell NI{Kind::Ninja, 1, -1};
constexpr Cell JE{Kind::Jester, 1, -1};
constexpr Cell MA{Kind::Matador, 1, -1};

constexpr Block kInfinity = {
    {D(4), P(8), D(7), P(7), D(1)},  // row 4
    {P(4), GH, N(1), R(1), P(1)},    // row 5
    {D(5), MA, K, B(1), D(2)},       // row 6
    {P(5), N(2), Q, JE, P(2)},       // row 7
    {D(6), R(2), B(2), NI, D(3)},    // row 8
    {P(6), D(9), P(9), D(8), P(3)},  // row 9
};

constexpr Block kClassic = {
    {X, P(11), P(10), P(9), X},
    {P(5), R(3), N(2), R(1), P(1)},
    {P(6), B(3), K, B(1), P(2)},
    {P(7), N(3), Q, N(1), P(3)},
    {P(8), R(4), B(2), R(2), P(4)},
    {X, P(14), P(13), P(12), X},
};

// The online Classic numbering: bishops and knights exchanged, other numbers,
// and black rooks numbered apart from white's.
constexpr Block kOnlineClassic = {
    {X, P(13), P(8), P(12), X},
    {P(14), R(1, 3), B(1), R(3, 1), P(11)},
    {P(1), N(1), K, N(2), P(6)},
    {P(7), B(2), Q, B(3), P(10)},
    {P(2), R(2, 4), N(3), R(4, 2), P(5)},
    {X, P(3), P(9), P(4), X},
};

std::vector<Placement> expand(const Block& block) {
    std::vector<Placement> out;
    for (Side s : kSides) {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 5; ++c) {
                const Cell& cell = block[r][c];
                if (cell.n < 0) continue;
                int n = (s == Side::Black && cell.blackN >= 0) ? cell.blackN : cell.n;
                int col = 11 + c;
                out.push_back({{s, cell.kind, n}, 4 + r, s == Side::White ? col : oppositeColumn(col)});
            }
        }
    }
    return out;
}

// The pieces of both sides in the ranges, white's first.
std::vector<PieceId> listOf(std::span<const SlotRange> ranges) {
    std::vector<PieceId> out;
    for (Side s : kSides) appendPieces(out, s, ranges);
    return out;
}

// The spare promotion pieces, and Infinity's surplus after them.
constexpr SlotRange kInfinityZero[] = {sets::kPromotedQueens,     sets::kGenieSlots,         sets::kInfinitySurplus[0],
                                       sets::kInfinitySurplus[1], sets::kInfinitySurplus[2], sets::kInfinitySurplus[3]};
constexpr SlotRange kClassicZero[] = {sets::kPromotedQueens, sets::kGenies};

}  // namespace

const std::vector<Placement>& startingPlacements(const Profile& p) {
    static const std::vector<Placement> infinity = expand(kInfinity);
    static const std::vector<Placement> classic = expand(kClassic);
    static const std::vector<Placement> onlineClassic = expand(kOnlineClassic);
    if (p.infinity()) return infinity;
    return p.ownNumbering ? onlineClassic : classic;
}

const std::vector<PieceId>& surplusPieces(const Profile& p) {
    static const std::vector<PieceId> infinity = listOf(sets::kInfinitySurplus);
    static const std::vector<PieceId> none;
    return p.infinity() ? infinity : none;
}

const std::vector<PieceId>& zeroEntries(const Profile& p) {
    static const std::vector<PieceId> infinity = listOf(kInfinityZero);
    static const std::vector<PieceId> classic = listOf(kClassicZero);
    return p.infinity() ? infinity : classic;
}

}  // namespace orb
