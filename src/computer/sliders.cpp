#include "computer/sliders.h"

#include <algorithm>
#include <array>

#include "computer/cell_tests.h"
#include "computer/orders.h"
#include "engine/log.h"
#include "engine/random.h"
#include "play/bookkeeping.h"
#include "rules/kinds.h"
#include "rules/validation.h"

namespace orb {

namespace {

using namespace sets;

using H = ball::Heading;
using K = Kind;

// Direction codes 1 to 4 (rows grow toward row 12, columns toward 24).
constexpr H kStraight[] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};
constexpr H kDiagonal[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr H kNinjaCodes[] = {{-1, 1}, {1, -1}, {1, 1}, {-1, -1}};

constexpr ReplaceOrder kRookOrders[] = {{.inHand = 1, .others = {2, 3, 4}},
                                        {.inHand = 2, .others = {1, 3, 4}},
                                        {.inHand = 3, .others = {2, 1, 4}},
                                        {.inHand = 4, .others = {2, 3, 1}}};
constexpr ReplaceOrder kInfinityBishopOrders[] = {{.inHand = 1, .others = {2, 0, 0}}, {.inHand = 2, .others = {1, 0, 0}}};
constexpr ReplaceOrder kClassicBishopOrders[] = {{.inHand = 1, .others = {2, 3, 0}},
                                                 {.inHand = 2, .others = {1, 3, 0}},
                                                 {.inHand = 3, .others = {2, 1, 0}}};

constexpr SliderRow kRook{.name = "noThreatsRook", .pool = kRooks, .marks = kRooks, .rotateTo = 1, .codes = kStraight,
                          .diagonalDraws = false, .dangerHeadings = 2, .steer = Steer::Bands,
                          .replace = Replace::Orders, .orders = kRookOrders};
constexpr SliderRow kBishop{.name = "noThreatsBishop", .pool = kBishops, .marks = kBishops, .rotateTo = 1,
                            .codes = kDiagonal, .diagonalDraws = true, .dangerHeadings = 3,
                            .steer = Steer::LastCode, .replace = Replace::Orders, .orders = kClassicBishopOrders};
constexpr SliderRow kQueen1{.name = "noThreatsQueen1", .pool = kQueens, .marks = kQueens, .rotateTo = 0,
                            .codes = kDiagonal, .diagonalDraws = true, .dangerHeadings = 3,
                            .steer = Steer::Partner, .replace = Replace::Ascending};
constexpr SliderRow kQueen2{.name = "noThreatsQueen2", .pool = kQueens, .marks = kQueens, .rotateTo = 0,
                            .codes = kStraight, .diagonalDraws = false, .dangerHeadings = 2,
                            .steer = Steer::QueenBands, .replace = Replace::Ascending, .marksDeadFirst = true};

constexpr SliderRow with(SliderRow r, auto&& change) {
    change(r);
    return r;
}

// Infinity: the rook skips its first distance among the others; bishops 1
// and 2 only, with their own orders, their marks as Classic's; the single
// pieces, marked over 1 to 4 as the rooks (the matador to 3); the genies
// from slot 0.
constexpr SliderRow kInfinityRook = with(kRook, [](SliderRow& r) { r.skipsFirstDistance = true; });
constexpr SliderRow kInfinityBishop = with(kBishop, [](SliderRow& r) {
    r.pool.last = 2, r.orders = kInfinityBishopOrders;
});
constexpr SliderRow kGhostRow = with(kRook, [](SliderRow& r) {
    r.name = "noThreatsGhost", r.pool = kGhost, r.marks = {K::Ghost, 1, 4}, r.replace = Replace::Single;
});
constexpr SliderRow kMatadorRow = with(kRook, [](SliderRow& r) {
    r.name = "noThreatsMatador", r.pool = kMatador, r.marks = {K::Matador, 1, 3}, r.replace = Replace::Single;
});
constexpr SliderRow kNinjaRow = with(kRook, [](SliderRow& r) {
    r.name = "noThreatsNinja", r.pool = kNinja, r.marks = {K::Ninja, 1, 4}, r.codes = kNinjaCodes,
    r.replace = Replace::Single;
});
// The diagonal genie walk never gives genie 0 up, so it could circle
// genies 1 to 9 for ever while all of them are usable.
constexpr SliderRow kGenie1 = with(kQueen1, [](SliderRow& r) {
    r.name = "noThreatsGenie1", r.pool = kGenieSlots, r.marks = kGenieSlots, r.rotateTo = 1, r.circles = true;
});
constexpr SliderRow kGenie2 = with(kQueen2, [](SliderRow& r) {
    r.name = "noThreatsGenie2", r.pool = kGenieSlots, r.marks = kGenieSlots, r.rotateTo = 1;
});

// The rows by operation name; the wheel's members take theirs directly.
constexpr SliderRow kInfinityRows[] = {kInfinityRook, kInfinityBishop, kQueen1,  kQueen2, kGhostRow,
                                       kMatadorRow,   kNinjaRow,       kGenie1, kGenie2};
constexpr SliderRow kClassicRows[] = {kRook, kBishop, kQueen1, kQueen2};

// A row's marks are of its pool's kind, and its codes run along one atom of
// the kind.
constexpr bool wellFormed(const SliderRow& r) {
    const ball::Atom atom = ball::riderOf(r.codes[0]);
    return r.marks.kind == r.pool.kind && reachOf(r.pool.kind, atom) > 0 &&
           std::ranges::all_of(r.codes, [&](ball::Heading h) { return ball::riderOf(h) == atom; });
}
static_assert(std::ranges::all_of(kInfinityRows, wellFormed) && std::ranges::all_of(kClassicRows, wellFormed));

// A walk that has not ended by itself after this many attempts a piece of
// its pool ends without a move (five slots a piece, a few rounds).
constexpr int kAttemptsPerPiece = 15;
// A walk that circles its pool draws each piece's codes and distances anew
// every round (five slots and a rotation a piece). When a move is still to
// be found, the rounds that miss it are fewer than this but for a chance
// below 1e-19 (each round misses it at most two times in three); only a
// walk whose draws are scripted or that can never move reaches it.
constexpr int kCirclingRounds = 100;
constexpr int kAttemptsPerRound = 6;

constexpr int partner(int code) { return code + (code % 2 == 1 ? 1 : -1); }
constexpr int successor(int code) { return code % 4 + 1; }

// A range a walk draws from.
struct Range {
    int lo, hi;
};
// The first distance's: any way (heading 3), toward the white king
// (headings 1 and 2), in danger mode.
constexpr Range kFirstAnyWay{1, 4}, kFirstHeaded{3, 7}, kFirstInDanger{1, 7};

struct Rng {
    Random& r;
    int operator()(int lo, int hi) const { return r.rangeInclusive(lo, hi); }
    int operator()(Range range) const { return r.rangeInclusive(range.lo, range.hi); }
};

// The column and row rules that turn a drawn code around.
int bandCorrections(int code, ball::Cell at, const TrialMoves& k, bool queen) {
    const int r = at.row, c = at.col;
    const int kingCol = k.cellOf({Side::White, Kind::King, 0}).col;
    const int whiteKingRow = k.cellOf({Side::White, Kind::King, 0}).row;
    const int blackKingRow = k.cellOf({Side::Black, Kind::King, 0}).row;
    if (code == 4 && c < 10) code = 1;                            // A
    if (code == 1 && c > 16) code = 4;                            // B
    const bool outer = c < 6 || c > 20;
    if (outer && code == 3 && r < blackKingRow) code = 2;         // C
    if (outer && code == 2 && r > blackKingRow) code = 3;         // D
    const bool nearKing = kingCol - 3 <= c && c <= kingCol + 3;
    if (queen) {
        if (nearKing && code == 2 && r < 5) code = 3;             // E
        if (nearKing && code == 3 && r > 8) code = 2;             // F
    } else {
        if (nearKing && code == 2 && r > whiteKingRow) code = 3;  // E
        if (nearKing && code == 3 && r < whiteKingRow) code = 2;  // F
    }
    return code;
}

// The distances a walk of the row tries besides its first: 1 up to its
// kind's reach along its codes (the kinds table).
int slideReach(const SliderRow& row) { return reachOf(row.pool.kind, ball::riderOf(row.codes[0])); }

class Walk {
public:
    Walk(TrialMoves& k, const SliderRow& row)
        : k_(k), row_(row), reach_(slideReach(row)), tried_(k_.state.marks.tried[row.pool.kind]),
          locked_(k_.state.marks.locked[row.pool.kind]), directions_(k_.state.marks.directions[row.pool.kind]),
          draw_{k_.random} {}

    bool run(int which) {
        const int pool = row_.pool.last - row_.pool.first + 1;
        const int attempts = (row_.circles ? kCirclingRounds * kAttemptsPerRound : kAttemptsPerPiece) * pool;
        uint32_t givenUp = 0;  // pieces this walk has given up by a rotation
        for (int attempt = 0; attempt < attempts; ++attempt) {
            const bool danger = k_.state.isDanger;
            // The give-up test.
            if (all([&](int n) { return marked(tried_, n); })) return false;
            int spun = row_.replace == Replace::Single ? 1 : draw_(row_.pool.first, row_.pool.last);
            if (which >= 1) spun = which;
            k_.state.spun = spun;
            if (danger)
                for (int n : row_.marks)
                    if (n != which) mark(tried_, n);
            if (row_.marksDeadFirst)
                for (int n : row_.pool)
                    if (!alive(n)) mark(tried_, n);
            if (!usable(spun)) {
                mark(tried_, spun);
                auto other = replacement(spun);
                if (!other) return false;
                spun = *other;
                k_.state.spun = spun;
            }
            // The exhaustion test.
            if (all([&](int n) { return marked(tried_, n); }) || all([&](int n) { return !alive(n); })) return false;

            const PieceId piece{Side::Black, row_.pool.kind, spun};
            if (spun >= static_cast<int>(directions_.size()) || directions_[static_cast<size_t>(spun)].size() < 5)
                return false;
            const ball::Cell at = k_.cellOf(piece);
            const int code = drawCode(at, danger, spun);
            k_.load(piece);

            // The tried-direction record: the fifth slot used gives the piece up.
            std::vector<int>& record = directions_[static_cast<size_t>(spun)];
            auto empty = std::find(record.begin(), record.begin() + 5, 0);
            if (empty == record.begin() + 5) {
                if (row_.replace == Replace::Single) return false;
                mark(tried_, spun);
                givenUp |= 1u << spun;
                which = spun == row_.pool.last ? row_.rotateTo : spun + 1;
                resetDirections(k_.state, row_.pool.kind);
                // Come round again outside danger mode, a walk that can circle
                // for ever and in which no attempt can ever be accepted would.
                if (row_.circles && (givenUp >> which & 1u) && !k_.state.isDanger && circlesForEver() &&
                    neverAccepted())
                    return false;
                continue;
            }
            *empty = code;

            if (auto cell = destination(piece, at, code)) {
                k_.load(piece);
                return k_.checkMove(*cell) && k_.commit();
            }
            which = spun;  // the retry keeps the piece
        }
        k_.log.info("the computer's " + std::string(row_.name) + " gave up after " + std::to_string(attempts) +
                    " attempts");
        return false;
    }

private:
    template <class F>
    bool all(F&& f) const {
        for (int n : row_.pool)
            if (!f(n)) return false;
        return true;
    }
    bool alive(int n) const { return k_.present({Side::Black, row_.pool.kind, n}); }
    bool usable(int n) const { return alive(n) && !marked(locked_, n); }
    bool qualifies(int n) const { return usable(n) && !marked(tried_, n); }

    // Whether nothing but a move can end the walk: every piece its rotation
    // visits is usable, so none is ever handed over, and a piece outside the
    // rotation (genie 0, never alive) is untried, so the give-up test never
    // holds. Else the walk ends by itself: a dead or locked piece come round
    // marks itself tried and hands over to an untried one until none is left.
    bool circlesForEver() const {
        for (int n = row_.rotateTo; n <= row_.pool.last; ++n)
            if (!usable(n)) return false;
        return !all([&](int n) { return marked(tried_, n); });
    }

    std::optional<int> replacement(int inHand) const {
        if (row_.replace == Replace::Single) return std::nullopt;
        if (row_.replace == Replace::Ascending) {
            for (int n : row_.pool)
                if (n != inHand && qualifies(n)) return n;
            return std::nullopt;
        }
        std::optional<int> taken;
        for (const ReplaceOrder& r : row_.orders)
            if (r.inHand == inHand)
                for (int n : r.others)
                    if (n != 0 && qualifies(n)) taken = n;
        return taken;
    }

    // The heading outside danger mode: toward the white king's column, or
    // any way (3) within three columns of it.
    int headingOf(ball::Cell at) const {
        const int kingCol = k_.cellOf({Side::White, Kind::King, 0}).col;
        return (kingCol - 3 <= at.col && at.col <= kingCol + 3) ? 3 : at.col < kingCol ? 1 : 2;
    }

    // Whether no later attempt of a usable piece of the pool can have a trial
    // the move check accepts, outside danger mode and with the tried
    // directions just cleared by a rotation: along every code its heading
    // can take, at every distance it tries (the first distances, then 1 to
    // the reach). The walk moves nothing, so the answer holds to its end.
    bool neverAccepted() {
        if (!neverAccepted_) {
            neverAccepted_ = true;
            // The move check judges black's pieces only while black is to move.
            if (k_.turn() != Side::Black) return true;
            for (int n : row_.pool) {
                if (!*neverAccepted_) break;
                if (!usable(n)) continue;
                const ball::Cell at = k_.cellOf({Side::Black, row_.pool.kind, n});
                const int heading = headingOf(at);
                const int farthest = std::max(reach_, (heading == 3 ? kFirstAnyWay : kFirstHeaded).hi);
                for (int code = 1; code <= 4; ++code) {
                    if (!mayTake(code, heading)) continue;
                    const H h = row_.codes[static_cast<size_t>(code - 1)];
                    for (int d = 1; d <= farthest; ++d)
                        if (moveAllowed(k_.position, row_.pool.kind, Side::Black, at, ball::leap(at, h, d), true))
                            neverAccepted_ = false;
                }
            }
        }
        return *neverAccepted_;
    }

    // The codes a piece of this heading can take from a clear record: any
    // for heading 3; else the pair its heading draws, which the partner rule
    // keeps (1 and 2, or 3 and 4). Other rows: any, to be safe.
    bool mayTake(int code, int heading) const {
        if (heading == 3 || !row_.diagonalDraws || row_.steer != Steer::Partner) return true;
        return (code + 1) / 2 == heading;
    }

    // The heading, the drawn code and its correction.
    int drawCode(ball::Cell at, bool danger, int spun) {
        int heading = headingOf(at);
        if (danger) heading = draw_(1, row_.dangerHeadings);
        int code = 0;
        if (heading == 3) {
            code = draw_(1, 4);
            first_ = draw_(kFirstAnyWay);
        } else {
            code = row_.diagonalDraws ? draw_(2 * heading - 1, 2 * heading) : draw_(heading, heading + 2);
            first_ = draw_(kFirstHeaded);
        }
        if (danger) {
            if (heading != 3) code = draw_(1, 4);
            first_ = draw_(kFirstInDanger);
        }
        const std::vector<int>& record = directions_[static_cast<size_t>(spun)];
        int last = 0;
        for (int s = 0; s < 5; ++s)
            if (record[static_cast<size_t>(s)] != 0) last = record[static_cast<size_t>(s)];
        switch (row_.steer) {
            case Steer::Bands: return danger ? code : bandCorrections(code, at, k_, false);
            case Steer::QueenBands: return bandCorrections(code, at, k_, true);
            case Steer::LastCode: return last == 0 ? code : danger ? successor(last) : partner(last);
            case Steer::Partner: return last == 0 ? code : partner(last);
        }
        return code;
    }

    // The first distance, then the others from 1 up: the first cell the
    // move check accepts is the choice, unless a white piece attacks it once
    // the piece stands there, or could then take the black king (a piece
    // that shields its king does not step off the line).
    std::optional<ball::Cell> destination(const PieceId& piece, ball::Cell at, int code) {
        const H h = row_.codes[static_cast<size_t>(code - 1)];
        auto accepted = [&](int d) {
            k_.load(piece);
            return k_.checkMove(ball::leap(at, h, d));
        };
        auto safe = [&](ball::Cell cell) {
            return !attackedThere(k_, piece, cell) && !kingTakeableThere(k_, piece, cell);
        };
        if (accepted(first_) && safe(ball::leap(at, h, first_))) return ball::leap(at, h, first_);
        for (int d = 1; d <= reach_; ++d) {
            if (row_.skipsFirstDistance && d == first_) continue;
            if (!accepted(d)) continue;
            const ball::Cell cell = ball::leap(at, h, d);
            if (!safe(cell)) return std::nullopt;
            return cell;
        }
        return std::nullopt;
    }

    TrialMoves& k_;
    const SliderRow& row_;
    const int reach_;
    std::vector<int>& tried_;
    std::vector<int>& locked_;
    std::vector<std::vector<int>>& directions_;
    Rng draw_;
    int first_ = 0;  // the first distance of the attempt
    std::optional<bool> neverAccepted_;
};

// The diagonal or the straight walk, drawn, and the other after the kind's
// tried flags are cleared when it made no move.
bool variants(TrialMoves& k, const SliderRow& diagonal, const SliderRow& straight, int which) {
    const bool straightFirst = k.random.rangeInclusive(1, 2) == 2;
    if (slide(k, straightFirst ? straight : diagonal, which)) return true;
    resetTried(k.state, diagonal.pool.kind);
    return slide(k, straightFirst ? diagonal : straight, which);
}

}  // namespace

bool slide(TrialMoves& k, const SliderRow& row, int which) {
    if (!hasMarks(k.position.profile, row.pool.kind)) return false;
    return Walk(k, row).run(which);
}

std::span<const SliderRow> sliderRows(const Profile& p) {
    return orders::of<SliderRow>(p, kInfinityRows, kClassicRows);
}

bool noThreatsRook(TrialMoves& k) { return slide(k, k.position.profile.infinity() ? kInfinityRook : kRook, 0); }
bool noThreatsBishop(TrialMoves& k) { return slide(k, k.position.profile.infinity() ? kInfinityBishop : kBishop, 0); }
bool noThreatsGhost(TrialMoves& k) { return k.position.profile.infinity() && slide(k, kGhostRow, 0); }
bool noThreatsNinja(TrialMoves& k) { return k.position.profile.infinity() && slide(k, kNinjaRow, 0); }
bool queenMove(TrialMoves& k, int which) { return variants(k, kQueen1, kQueen2, which); }
bool genieMove(TrialMoves& k, int which) { return k.position.profile.infinity() && variants(k, kGenie1, kGenie2, which); }

}  // namespace orb
