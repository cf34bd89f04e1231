#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "computer/computer.h"

// The orders in which the computer's tests and searches take the pieces of
// a side, and the kinds its safety chains test, as data: each named once
// here, and a list that differs from another in a row written as that
// difference. Within a range the numbers ascend; the king is tried without
// an alive test.

namespace orb {

// A black piece of the protected test, and the one-cell test a pawn or
// delegate adds to its trial move (pawnKill, delegateKill: seam and poles
// included).
enum class Adjacent : uint8_t { None, Diagonal, Orthogonal };
struct Defender {
    SlotRange pieces;
    Adjacent also = Adjacent::None;
};

namespace orders {

// The table of the controller's rule set.
template <class T>
constexpr std::span<const T> of(const Profile& p, std::span<const T> infinity, std::span<const T> classic) {
    return p.infinity() ? infinity : classic;
}

// ---- Lists written as others with a row changed. A row is found by its
// kind; one that is not there stops the build.

constexpr Kind kindOf(Kind k) { return k; }
constexpr Kind kindOf(const SlotRange& r) { return r.kind; }
constexpr Kind kindOf(const Defender& d) { return d.pieces.kind; }

template <class Row, size_t N>
constexpr size_t indexOf(const std::array<Row, N>& list, Kind kind) {
    for (size_t i = 0; i < N; ++i)
        if (kindOf(list[i]) == kind) return i;
    throw "no row of the kind";
}

// The list with the row of `row`'s kind replaced by it.
template <class Row, size_t N>
constexpr std::array<Row, N> replacing(std::array<Row, N> list, const Row& row) {
    list[indexOf(list, kindOf(row))] = row;
    return list;
}

// The list without the row of the kind.
template <class Row, size_t N>
constexpr std::array<Row, N - 1> without(const std::array<Row, N>& list, Kind kind) {
    const size_t gone = indexOf(list, kind);
    std::array<Row, N - 1> out{};
    for (size_t i = 0, o = 0; i < N; ++i)
        if (i != gone) out[o++] = list[i];
    return out;
}

// One list after the other.
template <class Row, size_t N, size_t M>
constexpr std::array<Row, N + M> joined(const std::array<Row, N>& a, const Row (&b)[M]) {
    std::array<Row, N + M> out{};
    for (size_t i = 0; i < N; ++i) out[i] = a[i];
    for (size_t i = 0; i < M; ++i) out[N + i] = b[i];
    return out;
}
template <class Row, size_t N, size_t M>
constexpr std::array<Row, N + M> joined(const Row (&a)[N], const Row (&b)[M]) {
    return joined(std::to_array(a), b);
}

// The list backwards.
template <class Row, size_t N>
constexpr std::array<Row, N> reversed(const std::array<Row, N>& list) {
    std::array<Row, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = list[N - 1 - i];
    return out;
}

// The kinds of a list of ranges.
template <size_t N>
constexpr std::array<Kind, N> kindsOf(const std::array<SlotRange, N>& list) {
    std::array<Kind, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = list[i].kind;
    return out;
}

// One column of a table, read from its rows while the program is compiled:
// the kinds of the exposure tests, the names of the rescue handlers, ... Of
// the rows `keep` takes, which are `Count`.
template <size_t Count, class Row, size_t N, class Keep, class F>
constexpr auto columnWhere(const Row (&rows)[N], Keep keep, F column) {
    std::array<std::invoke_result_t<F, const Row&>, Count> out{};
    size_t o = 0;
    for (const Row& r : rows)
        if (keep(r)) out[o++] = column(r);
    if (o != Count) throw "not as many rows as that";
    return out;
}
template <class Row, size_t N, class F>
constexpr auto column(const Row (&rows)[N], F f) {
    return columnWhere<N>(rows, [](const Row&) { return true; }, f);
}

// The kinds of the rows of a pair of tables (each row names its kind by a
// `kindOf`), of the controller's rule set: the exposure tests', the locks'.
template <const auto& Infinity, const auto& Classic>
std::span<const Kind> kindColumn(const Profile& p) {
    static constexpr auto kind = [](const auto& r) { return kindOf(r); };
    static constexpr auto infinity = column(Infinity, kind);
    static constexpr auto classic = column(Classic, kind);
    return of<Kind>(p, infinity, classic);
}

// The row of a kind in the table of the controller's rule set, or none.
template <class Row>
constexpr const Row* rowOf(const Profile& p, std::span<const Row> infinity, std::span<const Row> classic, Kind kind) {
    for (const Row& r : of(p, infinity, classic))
        if (kindOf(r) == kind) return &r;
    return nullptr;
}

// The first rows of a list, up to the row of the kind.
template <class Row, size_t N>
constexpr std::span<const Row> upTo(const std::array<Row, N>& list, Kind last) {
    return std::span<const Row>(list).first(indexOf(list, last) + 1);
}

// ---- Piece value order: every piece of the rule set, most valuable first.
inline constexpr std::array<SlotRange, 12> kInfinityValue{
    {sets::kKing, sets::kGenies, sets::kQueens, sets::kGhost, sets::kNinja, sets::kMatador, sets::kRooks,
     sets::kBishops, sets::kJester, sets::kKnights, sets::kDelegates, sets::kPawns}};
inline constexpr std::array<SlotRange, 6> kClassicValue{
    {sets::kKing, sets::kQueens, sets::kRooks, sets::kBishops, sets::kKnights, sets::kPawns}};
inline constexpr auto kInfinityValueKinds = kindsOf(kInfinityValue);
inline constexpr auto kClassicValueKinds = kindsOf(kClassicValue);
// Whether Classic has the kind too.
constexpr bool inClassic(Kind kind) { return std::ranges::find(kClassicValueKinds, kind) != kClassicValueKinds.end(); }

// The value order with the king last (the computer's last resort).
inline constexpr auto kInfinityKingLast = joined(without(kInfinityValue, Kind::King), {sets::kKing});
inline constexpr auto kClassicKingLast = joined(without(kClassicValue, Kind::King), {sets::kKing});

// ---- The white pieces a side's walks try as attackers.

// Classic: its kinds from the least valuable up (the king capture search,
// the exposure tests, the rescue passes).
inline constexpr auto kClassicAscending = reversed(kClassicValue);

// Infinity: the pawns and delegates first, the queens, the genies and the
// king last, and between them the knights, bishops, rooks and single pieces
// in an order of each list's own.
template <size_t N>
constexpr std::array<SlotRange, N + 5> infinityAttackers(const SlotRange (&middle)[N], SlotRange genies) {
    std::array<SlotRange, N + 5> out{};
    out[0] = sets::kPawns;
    out[1] = sets::kDelegates;
    for (size_t i = 0; i < N; ++i) out[2 + i] = middle[i];
    out[N + 2] = sets::kQueens;
    out[N + 3] = genies;
    out[N + 4] = sets::kKing;
    return out;
}

// The king capture search: the single pieces between the knights and the
// bishops.
inline constexpr auto kInfinityKingCapture = infinityAttackers(
    {sets::kKnights, sets::kJester, sets::kNinja, sets::kMatador, sets::kGhost, sets::kBishops, sets::kRooks},
    sets::kGenies);

// The rescue passes; the king's has no matador and takes the genies from 1.
inline constexpr auto kInfinityRescueAttackers = infinityAttackers(
    {sets::kKnights, sets::kJester, sets::kBishops, sets::kRooks, sets::kNinja, sets::kGhost, sets::kMatador},
    sets::kGenieSlots);
inline constexpr auto kInfinityKingRescueAttackers =
    replacing(without(kInfinityRescueAttackers, Kind::Matador), sets::kGenies);

// The attacked-cell test's trial moves, after the pawns and delegates it
// judges by adjacency; in Classic (its kinds from the least valuable up,
// without the pawns) also those of the covered-cell test, after its pawns.
inline constexpr SlotRange kInfinityAttackTrials[] = {
    sets::kKnights, sets::kJester,  sets::kBishops, sets::kRooks,  sets::kGhost,
    sets::kNinja,   sets::kMatador, sets::kQueens,  sets::kGenies, sets::kKing};
inline constexpr auto kClassicTrials = without(kClassicAscending, Kind::Pawn);

// ---- The black pieces of the protected test, most valuable first, the
// genies from slot 0. In Infinity each pawn adds its diagonal step and each
// delegate its orthogonal one.
inline constexpr std::array<Defender, 12> kInfinityDefenders{
    {{sets::kKing},   {sets::kGenieSlots}, {sets::kQueens},  {sets::kGhost},
     {sets::kNinja},  {sets::kMatador},    {sets::kRooks},   {sets::kBishops},
     {sets::kJester}, {sets::kKnights},    {sets::kPawns, Adjacent::Diagonal},
     {sets::kDelegates, Adjacent::Orthogonal}}};
// The knights' and pawns' test: the delegates by the pawn's step too.
inline constexpr auto kPawnStepDefenders = replacing(kInfinityDefenders, {sets::kDelegates, Adjacent::Diagonal});
// The delegates' test: both by the delegate's step.
inline constexpr auto kDelegateStepDefenders =
    replacing(replacing(kInfinityDefenders, {sets::kPawns, Adjacent::Orthogonal}),
              {sets::kDelegates, Adjacent::Orthogonal});
// The jester's test: no jester.
inline constexpr auto kJesterDefenders = without(kInfinityDefenders, Kind::Jester);
// The ghost's test: rook 1 alone.
inline constexpr auto kGhostDefenders = replacing(kInfinityDefenders, {{Kind::Rook, 1, 1}});
inline constexpr std::array<Defender, 6> kClassicDefenders{
    {{sets::kKing}, {sets::kQueens}, {sets::kRooks}, {sets::kBishops}, {sets::kKnights},
     {sets::kPawns, Adjacent::Diagonal}}};

// ---- The safety chains: the exposure tests of the kinds a considered move
// must not leave capturable, most valuable first. Each chain is the start of
// one of these orders, up to a kind: the value order without the pawns and
// delegates; the hit lists' also without the matador and the jester.
inline constexpr auto kInfinityChainOrder = without(without(kInfinityValueKinds, Kind::Pawn), Kind::Delegate);
inline constexpr auto kClassicChainOrder = without(kClassicValueKinds, Kind::Pawn);
inline constexpr auto kHitListChainOrder = without(without(kInfinityChainOrder, Kind::Matador), Kind::Jester);

// A chain of each order, up to a kind.
constexpr std::span<const Kind> infinityChain(Kind last) { return upTo(kInfinityChainOrder, last); }
constexpr std::span<const Kind> classicChain(Kind last) { return upTo(kClassicChainOrder, last); }
constexpr std::span<const Kind> hitListChain(Kind last) { return upTo(kHitListChainOrder, last); }

}  // namespace orders

}  // namespace orb
