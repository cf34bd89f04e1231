#include "computer/leapers.h"

#include <cstdlib>

#include "computer/block_search.h"
#include "computer/cell_tests.h"
#include "computer/locks.h"
#include "computer/orders.h"
#include "computer/rescue_steps.h"
#include "engine/log.h"
#include "engine/random.h"
#include "play/bookkeeping.h"
#include "rules/kinds.h"

namespace orb {

namespace {

using namespace sets;

using K = Kind;

// ---- The knight fallback leaps.

// A fallback leap: its column direction, its row change under row choices
// 1 to 3 and its column change. Over the north pole (row choice 1 only) it
// folds with its column change reversed.
struct FallbackLeap {
    int columnDirection;
    std::array<int, 3> rowChange;
    int columnChange;
};
constexpr FallbackLeap kFallbackLeaps[] = {
    {.columnDirection = 1, .rowChange = {-2, 2, 2}, .columnChange = 1},
    {.columnDirection = 2, .rowChange = {-2, 2, 2}, .columnChange = -1},
    {.columnDirection = 1, .rowChange = {-1, 1, -1}, .columnChange = 2},
    {.columnDirection = 2, .rowChange = {-1, 1, -1}, .columnChange = -2},
};

// The plain-offset test's white pieces (checkWhitespaces), in the order
// tried: each takes by plain offsets (takesPlainly), the census as blockers.
constexpr SlotRange kLeaves[] = {kPawns, kBishops, kKnights, kRooks, kQueens, kKing};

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

// ---- The knight and jester movers.

// The pieces that replace an unusable one in hand, in the order they are
// considered; the last usable one is taken. 0 ends a list.
struct Switch {
    int inHand;
    std::array<int, 2> others;
};
constexpr Switch kInfinityKnightSwitch[] = {{.inHand = 2, .others = {1, 0}}, {.inHand = 1, .others = {2, 0}}};
constexpr Switch kClassicKnightSwitch[] = {
    {.inHand = 2, .others = {1, 3}}, {.inHand = 1, .others = {2, 3}}, {.inHand = 3, .others = {1, 2}}};

// The attacker kinds against which the protected test runs.
constexpr Kind kInfinityKnightTriggers[] = {K::Queen, K::King,    K::Rook,  K::Bishop, K::Knight,
                                            K::Ghost, K::Matador, K::Ninja, K::Genie};
constexpr Kind kClassicKnightTriggers[] = {K::Queen, K::King, K::Rook, K::Bishop, K::Knight};
constexpr Kind kJesterTriggers[] = {K::Queen,  K::King,  K::Rook,  K::Bishop, K::Ninja,
                                    K::Jester, K::Ghost, K::Genie, K::Matador};

constexpr Lastresort kClassicKnightBlocks[] = {Lastresort::Pawn, Lastresort::Knight, Lastresort::Rook,
                                               Lastresort::Bishop, Lastresort::Queen1, Lastresort::Queen2};
constexpr Lastresort kJesterBlocks[] = {Lastresort::Pawn, Lastresort::Delegate, Lastresort::Knight};

// A leaping mover: its pieces, and what its danger branch and its failed
// attempts do. It leaps by its kind's atom (the kinds table): the row
// changes by one of the leap's two sizes and the column by the other.
struct LeaperRow {
    SlotRange pieces;                  // the knights draw one, the jester is piece 1
    std::span<const Switch> switches;  // none: an unusable piece ends the mover
    std::span<const Kind> triggers;    // the protected test's
    std::span<const Defender> defenders;
    bool takesAttacker;
    std::span<const Lastresort> blocks;  // after a failed attempt that left danger
    bool quietRetries;                   // a failed attempt without danger retries
};

// Infinity places knights 1 and 2.
constexpr LeaperRow kInfinityKnight{.pieces = {K::Knight, 1, 2},
                                    .switches = kInfinityKnightSwitch,
                                    .triggers = kInfinityKnightTriggers,
                                    .defenders = orders::kPawnStepDefenders,
                                    .takesAttacker = true,
                                    .blocks = {},
                                    .quietRetries = true};
constexpr LeaperRow kClassicKnight{.pieces = kKnights,
                                   .switches = kClassicKnightSwitch,
                                   .triggers = kClassicKnightTriggers,
                                   .defenders = orders::kClassicDefenders,
                                   .takesAttacker = true,
                                   .blocks = kClassicKnightBlocks,
                                   .quietRetries = true};
constexpr LeaperRow kJesterRow{.pieces = kJester,
                               .switches = {},
                               .triggers = kJesterTriggers,
                               .defenders = orders::kJesterDefenders,
                               .takesAttacker = false,
                               .blocks = kJesterBlocks,
                               .quietRetries = false};

static_assert(!ball::rides(kindRules(K::Knight).atoms()[0].atom) && !ball::rides(kindRules(K::Jester).atoms()[0].atom));

// The leap-try flags: the last leap size toward lower and higher rows, the
// count of attempts that found each set, and the overrun count.
constexpr size_t kLastUp = 0, kLastDown = 1, kRepeatsDown = 14, kRepeatsUp = 15, kOverrun = 19;
// The budget ends a piece's attempts: one overrun without danger, 21 with.
constexpr int kQuietOverruns = 1, kDangerOverruns = 21;
// No chain needs more: a piece's budget is at most 24 attempts.
constexpr int kLeapAttempts = 200;

class Leaper {
public:
    Leaper(TrialMoves& k, const LeaperRow& row)
        : k_(k), row_(row), tried_(k_.state.marks.tried[row.pieces.kind]),
          slots_(k_.state.marks.spunned) {
        const ball::Heading leap = ball::leapOf(kindRules(row.pieces.kind).atoms()[0].atom);
        sizes_ = {leap.dr, leap.dc};
    }

    bool run(int which, int side) {
        for (int attempt = 0; attempt < kLeapAttempts; ++attempt) {
            const bool danger = k_.state.isDanger;
            const bool knights = !row_.switches.empty();
            int fallbackDraw = 0, spun = 1;
            if (knights) {
                fallbackDraw = draw(0, 2);
                spun = draw(1, row_.pieces.last);
                if (which >= 1) spun = which;
            }
            k_.state.spun = spun;
            if (danger && row_.pieces.holds(which))
                for (int n : row_.pieces)
                    if (n != which) mark(tried_, n);
            if (all([&](int n) { return marked(tried_, n); })) return none();

            if (danger) {
                // The attacker the rescue (or the last test) named in `selected3`.
                if (attackerOfKinds(k_.lastSelected3(), row_.triggers) &&
                    protectedStep(k_, piece(spun), row_.defenders))
                    return false;
                k_.state.isDanger = true;
                if (row_.takesAttacker) {
                    k_.setTurn(Side::Black);
                    k_.position.clearPassOver();
                    const ball::Cell attacker{k_.state.attackerX, k_.state.attackerY};
                    if (acceptable(spun, attacker, OwnPiece::Skip)) return playRescueMove(k_, piece(spun), attacker);
                }
            }

            if (!usable(spun)) {
                const Switch* sw = switchFor(spun);
                if (!knights) {
                    mark(tried_, spun);
                    return none();
                }
                if (sw) {
                    mark(tried_, spun);
                    for (int n : sw->others)
                        if (n != 0 && usable(n)) spun = n;
                    k_.state.spun = spun;
                }
            }
            if (knights && spun == 2 && alive(2) && fallbackDraw >= 1 && !danger) return noThreatsKnight2(k_);
            if (all([&](int n) { return !alive(n); })) return none();

            const ball::Cell at = k_.cellOf(piece(spun));
            const ball::Cell king = k_.cellOf({Side::White, K::King, 0});
            int rowDirection = at.row > king.row ? 1 : 2;
            if (std::abs(at.row - king.row) <= 2) rowDirection = draw(1, 2);
            if (side == 1 || side == 2) rowDirection = side;
            if (danger) rowDirection = draw(1, 2);
            int columnDirection = at.col < king.col ? 1 : 2;
            if (std::abs(at.col - king.col) <= 2 || danger) columnDirection = draw(1, 2);
            const int h = leapSize(rowDirection);
            const ball::Cell to{at.row + (rowDirection == 1 ? -h : h),
                                at.col + (columnDirection == 1 ? 1 : -1) * (sizes_[0] + sizes_[1] - h)};

            if (acceptable(spun, to, OwnPiece::Test)) return playRescueMove(k_, piece(spun), to);
            k_.move.isValid = false;
            if (!k_.state.isDanger && !row_.quietRetries) return none();
            if (k_.state.isDanger && !row_.blocks.empty() && blockStep(k_, row_.pieces.kind, row_.blocks)) return true;

            const int overrun = slots_[kOverrun];
            if ((overrun >= kQuietOverruns && !k_.state.isDanger) ||
                (overrun >= kDangerOverruns && k_.state.isDanger)) {
                mark(tried_, spun);
                if (!knights) return none();
                std::optional<int> next;
                for (int n : {2, 3, 1})
                    if (!next && !marked(tried_, n)) next = n;
                if (!next) return none();
                resetSpunned(k_.state);
                which = *next;
                side = 0;
                continue;
            }
            which = spun;
            side = rowDirection;
        }
        k_.log.info("the computer's " + std::string(kindWord(row_.pieces.kind)) + " mover gave up after " +
                    std::to_string(kLeapAttempts) + " attempts");
        return none();
    }

private:
    int draw(int lo, int hi) { return k_.random.rangeInclusive(lo, hi); }
    PieceId piece(int n) const { return {Side::Black, row_.pieces.kind, n}; }
    template <class F>
    bool all(F&& f) const {
        for (int n : row_.pieces)
            if (!f(n)) return false;
        return true;
    }
    bool alive(int n) const { return k_.present(piece(n)); }
    bool usable(int n) const { return alive(n) && !lockMarked(k_.state, piece(n)); }
    const Switch* switchFor(int n) const {
        for (const Switch& s : row_.switches)
            if (s.inHand == n) return &s;
        return nullptr;
    }
    bool none() {
        k_.move.isValid = false;
        return false;
    }

    // The leap size: drawn, then the other size than a set leap-try flag
    // (the one toward higher rows last), then recorded.
    int leapSize(int rowDirection) {
        int h = sizes_[static_cast<size_t>(draw(1, 2) - 1)];
        for (auto [last, repeats] : {std::pair{kLastUp, kRepeatsUp}, std::pair{kLastDown, kRepeatsDown}}) {
            if (slots_[last] == sizes_[0] || slots_[last] == sizes_[1]) {
                ++slots_[repeats];
                h = slots_[last] == sizes_[0] ? sizes_[1] : sizes_[0];
            }
            if (slots_[repeats] >= 3) ++slots_[kOverrun];
        }
        slots_[rowDirection == 1 ? kLastUp : kLastDown] = h;
        return h;
    }

    bool acceptable(int n, ball::Cell to, OwnPiece own) { return rescueMoveAcceptable(k_, piece(n), to, own); }

    TrialMoves& k_;
    const LeaperRow& row_;
    std::vector<int>& tried_;
    std::vector<int>& slots_;
    std::array<int, 2> sizes_;  // the leap's rows and columns
};

bool leap(TrialMoves& k, const LeaperRow& row, int which, int side) {
    if (!hasMarks(k.position.profile, row.pieces.kind) || k.state.marks.spunned.size() <= kOverrun) return false;
    return Leaper(k, row).run(which, side);
}

}  // namespace

bool noThreatsKnight13(TrialMoves& k, int which, int side) {
    return leap(k, k.position.profile.infinity() ? kInfinityKnight : kClassicKnight, which, side);
}

bool noThreatsJester(TrialMoves& k, int which, int side) {
    return k.position.profile.infinity() && leap(k, kJesterRow, which, side);
}

FallbackLeaps fallbackLeaps(ball::Cell from, ball::Cell king) {
    FallbackLeaps out{};
    const int r = from.row, c = from.col;
    out.rowChoice = r > king.row + 3 ? 3 : (c <= 6 || c >= 21) ? 1 : 2;
    out.heading = std::abs(c - king.col) <= 2 ? 3 : c < king.col ? 1 : 2;
    for (size_t i = 0; i < 4; ++i) {
        const FallbackLeap& l = kFallbackLeaps[i];
        ball::Cell to{r + l.rowChange[static_cast<size_t>(out.rowChoice - 1)], c + l.columnChange};
        if (out.rowChoice == 1 && to.row < 1) to = ball::fold({to.row, c - l.columnChange});
        out.targets[i] = {to.row, ball::wrapColumn(to.col)};
    }
    return out;
}

bool checkWhitespaces(TrialMoves& k, ball::Cell cell) {
    for (const SlotRange& leaf : kLeaves)
        for (int n : leaf) {
            const Entry* e = k.liveEntry({Side::White, leaf.kind, n});
            if (!e || !takesPlainly(k.position, leaf.kind, {e->row(), e->col()}, cell)) continue;
            k.move.isValid = false;
            return false;
        }
    return true;
}

bool noThreatsKnight2(TrialMoves& k) {
    const PieceId knight{Side::Black, K::Knight, 2};
    std::vector<int>& slots = k.state.marks.spunned;
    if (slots.size() < 4) return false;
    std::array<FallbackCall, kFallbackDepth> stack{};
    int depth = 0, calls = 0;
    FallbackLeaps leaps{};
    // The start of a call: the knight alive, the calls and the depth within
    // their bounds, its leaps toward the white king with a way the `spunned`
    // marks leave open; then the knight loaded, the heading (`spun2`) and the
    // first fold drawn. False when it ends before any leap.
    auto begin = [&] {
        const Entry* e = k.entry(knight);
        if (!e || e->alive() != 1 || ++calls > kFallbackCalls || depth == kFallbackDepth) return false;
        k.state.spun = 2;
        leaps = fallbackLeaps({e->row(), e->col()}, k.cellOf({Side::White, K::King, 0}));
        const int sum = slots[0] + slots[1] + slots[2] + slots[3];
        const bool open = leaps.heading == 1   ? !(slots[0] && slots[2])
                          : leaps.heading == 2 ? !(slots[1] && slots[3])
                                               : !(slots[0] && slots[1] && slots[2] && slots[3]);
        if ((leaps.heading == 3 && sum == 4) || (leaps.heading != 3 && sum == 2) || !open) return false;
        k.load(knight);
        k.state.spun2 = leaps.heading != 3 ? leaps.heading : k.random.rangeInclusive(1, 2);
        stack[static_cast<size_t>(depth++)] = FallbackCall{.f = k.random.rangeInclusive(1, 2)};
        return true;
    };
    // The gate of leap i for the call: its column direction, its own slot
    // open, and the draw or its partner's mark.
    auto gate = [&](int i, int f) {
        const size_t s = static_cast<size_t>(i);
        const int partnerSlot = slots[s ^ 2u];
        return k.state.spun2 == kFallbackLeaps[s].columnDirection && slots[s] == 0 &&
               (f == (i < 2 ? 1 : 2) || partnerSlot == 1);
    };
    // The leaf test: no white piece takes the knight on the cell, over the
    // seam, the poles and by every kind, nor the black king once it has left;
    // a leap it refuses clears `isValid`.
    auto leafFree = [&](ball::Cell to) {
        if (!attackedThere(k, knight, to) && !kingTakeableThere(k, knight, to)) return true;
        k.move.isValid = false;
        return false;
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
            if (k.checkMove(to) && leafFree(to)) {
                k.load(knight);
                return k.checkMove(to) && k.commit().has_value();
            }
            retrying = begin();
        }
        if (retrying) continue;
        const bool triedLast = call.triedLast;
        --depth;
        if (!triedLast && !k.move.isValid) begin();
    }
    k.move.isValid = false;
    return false;
}

}  // namespace orb
