#include "computer/leapers.h"

#include <algorithm>
#include <cstdlib>

#include "engine/engine.h"

namespace orb {

namespace {

using K = Kind;

// ---- The knight fallback leaps.

// A fallback leap: its column direction, its row change under row choices
// 1 to 3, its column change, and its form over the north pole (row choice 1
// only) from the rows it applies to.
struct FallbackLeap {
    int columnDirection;
    std::array<int, 3> rowChange;
    int columnChange;
    int poleFromRows;  // 2: from rows 1 and 2 (to row 2 or 1), 1: from row 1 (staying on it)
    int poleColumnChange;
};
constexpr FallbackLeap kFallbackLeaps[] = {
    {1, {-2, 2, 2}, 1, 2, 11},
    {2, {-2, 2, 2}, -1, 2, -11},
    {1, {-1, 1, -1}, 2, 1, 10},
    {2, {-1, 1, -1}, -2, 1, -10},
};

// The leaf test's white pieces: the line pieces reach along their lines up
// to 7 cells unless a census cell lies between, the others by their offsets.
enum class Reach : uint8_t { Pawn, Knight, King, Straight, Diagonal, Both };
struct Leaf {
    SlotRange pieces;
    Reach reach;
};
constexpr Leaf kLeaves[] = {
    {{K::Pawn, 1, 14}, Reach::Pawn},   {{K::Bishop, 1, 3}, Reach::Diagonal}, {{K::Knight, 1, 3}, Reach::Knight},
    {{K::Rook, 1, 4}, Reach::Straight}, {{K::Queen, 0, 14}, Reach::Both},    {{K::King, 0, 0}, Reach::King},
};

constexpr int kLineReach = 7;

// The cells strictly between two cells of one line hold no census entry.
bool clearBetween(const Controller& c, ball::Cell from, int dr, int dc, int k) {
    const int sr = dr > 0 ? 1 : dr < 0 ? -1 : 0, sc = dc > 0 ? 1 : dc < 0 ? -1 : 0;
    for (int i = 1; i < k; ++i)
        if (c.censusCells.holds(from.row + i * sr, from.col + i * sc)) return false;
    return true;
}

bool reaches(const Controller& c, Reach reach, ball::Cell cell, ball::Cell piece) {
    const int dr = piece.row - cell.row, dc = piece.col - cell.col;
    const int ar = std::abs(dr), ac = std::abs(dc);
    const bool straight = (ar == 0) != (ac == 0) && std::max(ar, ac) <= kLineReach;
    const bool diagonal = ar == ac && ar >= 1 && ar <= kLineReach;
    switch (reach) {
        case Reach::Pawn: return ar == 1 && ac == 1;
        case Reach::Knight: return (ar == 1 && ac == 2) || (ar == 2 && ac == 1);
        case Reach::King: return std::max(ar, ac) == 1;
        case Reach::Straight: return straight && clearBetween(c, cell, dr, dc, std::max(ar, ac));
        case Reach::Diagonal: return diagonal && clearBetween(c, cell, dr, dc, ar);
        case Reach::Both:
            return (straight || diagonal) && clearBetween(c, cell, dr, dc, std::max(ar, ac));
    }
    return false;
}

// A call of the fallback mover that has tried some of its leaps: its
// first-leap draw and the next leap to consider. A failed leap's retry is a
// new call stacked on top; the caller goes on with its next leap once the
// retry has ended without a move.
struct FallbackCall {
    int f;
    int next = 0;
    bool triedLast = false;
};

// Calls of one chain: each leap is tried once, and a call that tries none
// retries once, with fresh draws, so the chain ends by itself with
// certainty only for draws that open a leap; it ends here at the latest.
constexpr int kFallbackCalls = 32;
constexpr int kFallbackDepth = 8;

}  // namespace

FallbackLeaps fallbackLeaps(ball::Cell from, ball::Cell king) {
    FallbackLeaps out{};
    const int r = from.row, c = from.col;
    out.rowChoice = r > king.row + 3 ? 3 : (c <= 6 || c >= 21) ? 1 : 2;
    out.heading = std::abs(c - king.col) <= 2 ? 3 : c < king.col ? 1 : 2;
    for (size_t i = 0; i < 4; ++i) {
        const FallbackLeap& l = kFallbackLeaps[i];
        ball::Cell to{r + l.rowChange[static_cast<size_t>(out.rowChoice - 1)], c + l.columnChange};
        const bool overPole = out.rowChoice == 1 && r >= 1 && r <= l.poleFromRows;
        if (overPole) to = {l.poleFromRows == 2 ? 3 - r : 1, c + l.poleColumnChange};
        out.targets[i] = {to.row, ball::wrapColumn(to.col)};
    }
    return out;
}

bool checkWhitespaces(Computer& k, ball::Cell cell) {
    Controller& c = k.c;
    for (const Leaf& leaf : kLeaves)
        for (int n = leaf.pieces.first; n <= leaf.pieces.last; ++n) {
            const Entry* e = k.entry({Side::White, leaf.pieces.kind, n});
            if (!e || (leaf.pieces.kind != K::King && e->alive() != 1)) continue;
            if (!reaches(c, leaf.reach, cell, {e->row(), e->col()})) continue;
            c.isValid = false;
            return false;
        }
    return true;
}

bool noThreatsKnight2(Computer& k) {
    Controller& c = k.c;
    const PieceId knight{Side::Black, K::Knight, 2};
    std::vector<int>& slots = c.marks.spunned;
    if (slots.size() < 4) return false;
    std::array<FallbackCall, kFallbackDepth> stack{};
    int depth = 0, calls = 0;
    FallbackLeaps leaps{};
    // Steps 1 to 6 of a call: false when it ends before any leap.
    auto begin = [&] {
        const Entry* e = k.entry(knight);
        if (!e || e->alive() != 1 || ++calls > kFallbackCalls || depth == kFallbackDepth) return false;
        c.spun = 2;
        leaps = fallbackLeaps({e->row(), e->col()}, k.cellOf({Side::White, K::King, 0}));
        const int sum = slots[0] + slots[1] + slots[2] + slots[3];
        const bool open = leaps.heading == 1   ? !(slots[0] && slots[2])
                          : leaps.heading == 2 ? !(slots[1] && slots[3])
                                               : !(slots[0] && slots[1] && slots[2] && slots[3]);
        if ((leaps.heading == 3 && sum == 4) || (leaps.heading != 3 && sum == 2) || !open) return false;
        k.load(knight);
        c.spun2 = leaps.heading != 3 ? leaps.heading : c.engine.random().rangeInclusive(1, 2);
        stack[static_cast<size_t>(depth++)] = FallbackCall{.f = c.engine.random().rangeInclusive(1, 2)};
        return true;
    };
    // The gate of leap i for the call: its column direction, its own slot
    // open, and the draw or its partner's mark.
    auto gate = [&](int i, int f) {
        const size_t s = static_cast<size_t>(i);
        const int partnerSlot = slots[s ^ 2u];
        return c.spun2 == kFallbackLeaps[s].columnDirection && slots[s] == 0 &&
               (f == (i < 2 ? 1 : 2) || partnerSlot == 1);
    };
    if (!begin()) return false;
    while (depth > 0) {
        FallbackCall& call = stack[static_cast<size_t>(depth - 1)];
        bool retrying = false;
        while (call.next <= 3 && !retrying) {
            const int i = call.next++;
            if (!gate(i, call.f)) continue;
            call.triedLast = call.triedLast || i == 3;
            slots[static_cast<size_t>(i)] = 1;
            const ball::Cell to = leaps.targets[static_cast<size_t>(i)];
            k.load(knight);
            if (k.tryMove(to) && checkWhitespaces(k, to)) return k.commit();
            retrying = begin();
        }
        if (retrying) continue;
        const bool triedLast = call.triedLast;
        --depth;
        if (!triedLast && !c.isValid) begin();
    }
    c.isValid = false;
    return false;
}

}  // namespace orb
