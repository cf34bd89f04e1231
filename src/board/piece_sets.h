#pragma once

#include <span>
#include <vector>

#include "board/pieces.h"

namespace orb {

// A run of piece numbers of one kind, taken in ascending order: `for (int n
// : range)`. The orders in which the game goes through a side's pieces are
// lists of them.
struct SlotRange {
    Kind kind = Kind::Pawn;
    int first = 0, last = -1;

    constexpr bool holds(int n) const { return n >= first && n <= last; }

    class Iterator {
    public:
        constexpr explicit Iterator(int n) : n_(n) {}
        constexpr int operator*() const { return n_; }
        constexpr Iterator& operator++() {
            ++n_;
            return *this;
        }
        friend constexpr bool operator==(Iterator, Iterator) = default;

    private:
        int n_;
    };
    constexpr Iterator begin() const { return Iterator(first); }
    constexpr Iterator end() const { return Iterator(last < first ? first : last + 1); }

    friend constexpr bool operator==(const SlotRange&, const SlotRange&) = default;
};

// The pieces of a side in the ranges, in their order, added to `out`.
inline void appendPieces(std::vector<PieceId>& out, Side s, std::span<const SlotRange> ranges) {
    for (const SlotRange& r : ranges)
        for (int n : r) out.push_back({s, r.kind, n});
}

// The pieces of each kind by their numbers, as a side has them in a game of
// either rule set.
namespace sets {

inline constexpr SlotRange kPawns{Kind::Pawn, 1, 14};
inline constexpr SlotRange kRooks{Kind::Rook, 1, 4};
inline constexpr SlotRange kBishops{Kind::Bishop, 1, 3};
inline constexpr SlotRange kKnights{Kind::Knight, 1, 3};
inline constexpr SlotRange kKing{Kind::King, 0, 0};
// The starting queen is queen 0; queens 1 to 14 are those of promoted pawns 1 to 14.
inline constexpr SlotRange kQueens{Kind::Queen, 0, 14};
inline constexpr SlotRange kStartingQueen{Kind::Queen, 0, 0};
inline constexpr SlotRange kPromotedQueens{Kind::Queen, 1, 14};

// Infinity's own kinds. The single pieces are number 1.
inline constexpr SlotRange kDelegates{Kind::Delegate, 1, 9};
inline constexpr SlotRange kGhost{Kind::Ghost, 1, 1};
inline constexpr SlotRange kNinja{Kind::Ninja, 1, 1};
inline constexpr SlotRange kJester{Kind::Jester, 1, 1};
inline constexpr SlotRange kMatador{Kind::Matador, 1, 1};
// Genies 1 to 9 are those of promoted delegates 1 to 9.
inline constexpr SlotRange kGenies{Kind::Genie, 1, 9};
// The genies from slot 0, as the queens run from the starting queen: some of
// the computer's walks, draws and marks go through them so. No delegate 0
// promotes, so slot 0 belongs to no piece: Infinity keeps a zero entry there,
// never alive, and Classic none. A walk over it tries nothing more than one
// over kGenies; a draw, a mark or a piece number taken over the range counts it.
inline constexpr SlotRange kGenieSlots{Kind::Genie, 0, 9};

// Of the kinds both rule sets share, Infinity's position holds pawns 1 to 9
// and two rooks, knights and bishops; only queens 1 to 9 can come of its pawns.
inline constexpr SlotRange kInfinityPawns{Kind::Pawn, 1, 9};
inline constexpr SlotRange kInfinityRooks{Kind::Rook, 1, 2};
inline constexpr SlotRange kInfinityKnights{Kind::Knight, 1, 2};
inline constexpr SlotRange kInfinityBishops{Kind::Bishop, 1, 2};
inline constexpr SlotRange kInfinityQueens{Kind::Queen, 1, kInfinityPawns.last};
// The rest of those kinds, which Infinity leaves out of its position.
inline constexpr SlotRange kInfinitySurplus[] = {
    {Kind::Pawn, 10, 14}, {Kind::Rook, 3, 4}, {Kind::Bishop, 3, 3}, {Kind::Knight, 3, 3}};

// Each surplus run starts right after the army's last number and ends at the kind's last.
constexpr bool restOf(const SlotRange& surplus, const SlotRange& army, const SlotRange& all) {
    return surplus.kind == army.kind && surplus.kind == all.kind && surplus.first == army.last + 1 &&
           surplus.last == all.last;
}
static_assert(restOf(kInfinitySurplus[0], kInfinityPawns, kPawns));
static_assert(restOf(kInfinitySurplus[1], kInfinityRooks, kRooks));
static_assert(restOf(kInfinitySurplus[2], kInfinityBishops, kBishops));
static_assert(restOf(kInfinitySurplus[3], kInfinityKnights, kKnights));

}  // namespace sets

}  // namespace orb
