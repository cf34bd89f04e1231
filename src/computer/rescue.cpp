#include "computer/rescue.h"

#include <algorithm>
#include <optional>

#include "computer/block_search.h"
#include "computer/cell_tests.h"
#include "computer/hit_lists.h"
#include "computer/locks.h"
#include "computer/orders.h"
#include "computer/rescue_steps.h"
#include "engine/random.h"
#include "play/bookkeeping.h"
#include "rules/kinds.h"

namespace orb {

namespace {

using namespace sets;

using K = Kind;
using L = Lastresort;
using ball::Heading;

enum class Step : uint8_t {
    PrePass,    // hit lists with 20, until one captures
    Protected,  // another black piece reaches the threatened piece's cell
    Capture,    // the piece takes its attacker
    Escape,     // the piece moves along its codes from a random start
    Block,      // the block searches of the kind's word
    KindSweep,  // the hit list of the attacker's kind, on the attacker alone
    AnyCost,    // the capture-at-any-cost mode on
};

// How an escape target is brought onto the board: folded over the pole and
// the column seam (ball::leap); or by plain offsets, a target off the board
// passed over.
enum class Cells : uint8_t { Folded, Plain };

struct Definition {
    std::string_view name;
    Kind kind;
    std::span<const Step> steps;
    std::span<const Kind> prePass = {};   // the hit lists by target kind; the king's full sweep
    std::span<const Kind> triggers = {};  // attacker kinds that start the protected test
    std::span<const Defender> protectors = {};
    std::span<const Heading> codes;        // the escape's direction codes, code 1 first
    int reach = 0;  // escape distances 1 to reach, nearest first; 0: the kind's longest reach (kinds table)
    Cells cells = Cells::Folded;
    int drawFirst = 1, drawLast = 4;  // the random start: code `s - drawFirst + 1` first
    bool drawsAtCapture = false;      // drawn before the counter-capture, not at the escape
    int entryDraw = 0;                // the piece number drawn on entry, 1 to entryDraw
    std::span<const L> blocks = {};
};

// ---- The steps in order.
constexpr Step kFrame[] = {Step::PrePass, Step::Protected, Step::Capture, Step::Escape, Step::Block};
constexpr Step kBlockFirst[] = {Step::PrePass, Step::Protected, Step::Capture, Step::Block, Step::Escape};
constexpr Step kKnightSteps[] = {Step::Protected, Step::Escape, Step::Block};
constexpr Step kKingStages[] = {Step::Capture, Step::KindSweep, Step::Block,   Step::PrePass,
                                Step::Escape,  Step::AnyCost,   Step::KindSweep, Step::PrePass};

// ---- The pre-passes. The king's full sweep is also its kind-word table.
constexpr auto kRookPre = std::to_array({K::Bishop, K::Knight, K::Pawn, K::Delegate});
constexpr Kind kBishopPre[] = {K::Ghost, K::Ninja, K::Matador, K::Jester, K::Knight, K::Pawn, K::Delegate};
constexpr Kind kQueenPre[] = {K::Ghost,  K::Ninja,  K::Matador, K::Rook,    K::Bishop,
                              K::Knight, K::Jester, K::Pawn,    K::Delegate};
constexpr Kind kGhostPre[] = {K::Ghost, K::Ninja, K::Jester, K::Rook, K::Bishop, K::Knight, K::Pawn, K::Delegate};
constexpr Kind kNinjaPre[] = {K::Rook, K::Bishop, K::Matador, K::Jester, K::Knight, K::Pawn, K::Delegate};
constexpr Kind kMatadorPre[] = {K::Rook, K::Bishop, K::Knight, K::Jester, K::Pawn, K::Delegate};
constexpr Kind kInfinitySweep[] = {K::Genie, K::Queen,  K::Ghost,  K::Ninja, K::Rook,
                                   K::Bishop, K::Jester, K::Knight, K::Pawn, K::Delegate};
// Classic's: without the delegates, and for the king all but its own kind.
constexpr auto kClassicRookPre = orders::without(kRookPre, K::Delegate);
constexpr Kind kClassicBishopPre[] = {K::Knight, K::Pawn};
constexpr Kind kClassicQueenPre[] = {K::Rook, K::Bishop, K::Knight, K::Pawn};
constexpr auto kClassicSweep = orders::without(orders::kClassicValueKinds, K::King);

// ---- The attacker kinds whose words start the protected test.
constexpr Kind kRookTriggers[] = {K::Queen, K::King, K::Rook};
constexpr Kind kBishopTriggers[] = {K::Queen, K::King, K::Rook, K::Bishop};
constexpr Kind kQueenTriggers[] = {K::Queen, K::King};
constexpr Kind kGenieTriggers[] = {K::Queen, K::King, K::Genie};
constexpr Kind kGhostTriggers[] = {K::Queen, K::King, K::Genie, K::Ghost};
constexpr Kind kNinjaTriggers[] = {K::Queen, K::King, K::Ninja, K::Ghost, K::Genie, K::Matador};
constexpr Kind kMatadorTriggers[] = {K::Queen, K::King, K::Genie, K::Ninja, K::Ghost};
constexpr Kind kKnightTriggers[] = {K::Queen, K::King,  K::Rook,    K::Bishop, K::Genie,
                                    K::Ghost, K::Ninja, K::Matador, K::Jester};

// ---- The protectors, in the order tried: the protected test's orders.
using orders::kClassicDefenders;
using orders::kGhostDefenders;
using orders::kInfinityDefenders;

// ---- The escape's direction codes, code 1 first.
constexpr Heading kStraightCodes[] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
constexpr Heading kDiagonalCodes[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
constexpr auto kQueenCodes = orders::joined(kStraightCodes, kDiagonalCodes);
// The king's: the column steps the other way round.
constexpr Heading kKingSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// ---- The block searches: each caller's members are the first of one list.
constexpr L kInfinityBlocks[] = {L::Pawn,    L::Delegate, L::Knight, L::Jester, L::Bishop, L::Rook,  L::Matador,
                                 L::Ninja,   L::Ghost,    L::Queen1, L::Queen2, L::Genie1, L::Genie2};
constexpr L kInfinityRookBlocks[] = {L::Pawn, L::Delegate, L::Knight, L::Bishop};
constexpr L kClassicKingBlocks[] = {L::Pawn, L::Knight, L::Rook, L::Bishop, L::Queen1, L::Queen2};
constexpr L kClassicRookBlocks[] = {L::Pawn, L::Knight, L::Bishop};
constexpr std::span<const L> firstBlocks(std::span<const L> all, size_t n) { return all.first(n); }

constexpr Definition kInfinity[] = {
    {.name = "goKing", .kind = K::King, .steps = kKingStages, .prePass = kInfinitySweep, .codes = kKingSteps,
     .cells = Cells::Plain, .drawFirst = 0, .drawLast = 7, .blocks = kInfinityBlocks},
    {.name = "GenieDanger", .kind = K::Genie, .steps = kBlockFirst, .prePass = kQueenPre,
     .triggers = kGenieTriggers, .protectors = kInfinityDefenders, .codes = kQueenCodes,
     .drawsAtCapture = true, .blocks = firstBlocks(kInfinityBlocks, 11)},
    {.name = "QueenDanger", .kind = K::Queen, .steps = kBlockFirst, .prePass = kQueenPre,
     .triggers = kQueenTriggers, .protectors = kInfinityDefenders, .codes = kQueenCodes,
     .drawsAtCapture = true, .blocks = firstBlocks(kInfinityBlocks, 9)},
    {.name = "GhostDanger", .kind = K::Ghost, .steps = kFrame, .prePass = kGhostPre, .triggers = kGhostTriggers,
     .protectors = kGhostDefenders, .codes = kStraightCodes, .blocks = firstBlocks(kInfinityBlocks, 6)},
    {.name = "NinjaDanger", .kind = K::Ninja, .steps = kFrame, .prePass = kNinjaPre, .triggers = kNinjaTriggers,
     .protectors = kInfinityDefenders, .codes = kDiagonalCodes, .blocks = firstBlocks(kInfinityBlocks, 6)},
    {.name = "MatadorDanger", .kind = K::Matador, .steps = kBlockFirst, .prePass = kMatadorPre,
     .triggers = kMatadorTriggers, .protectors = kInfinityDefenders, .codes = kQueenCodes,
     // As many cells along each line as the genie's reach: the move check
     // refuses those beyond the matador's reach of two.
     .reach = longestReach(K::Genie), .blocks = firstBlocks(kInfinityBlocks, 6)},
    {.name = "RookDanger", .kind = K::Rook, .steps = kFrame, .prePass = kRookPre, .triggers = kRookTriggers,
     .protectors = kInfinityDefenders, .codes = kStraightCodes, .blocks = kInfinityRookBlocks},
    {.name = "BishopDanger", .kind = K::Bishop, .steps = kFrame, .prePass = kBishopPre, .triggers = kBishopTriggers,
     .protectors = kInfinityDefenders, .codes = kDiagonalCodes, .blocks = firstBlocks(kInfinityBlocks, 3)},
    {.name = "KnightDanger", .kind = K::Knight, .steps = kKnightSteps, .triggers = kKnightTriggers,
     .protectors = kInfinityDefenders, .codes = ball::kKnightLeaps, .blocks = firstBlocks(kInfinityBlocks, 2)},
};

constexpr Definition kClassic[] = {
    {.name = "goKing", .kind = K::King, .steps = kKingStages, .prePass = kClassicSweep, .codes = kKingSteps,
     .cells = Cells::Plain, .drawFirst = 0, .drawLast = 7, .blocks = kClassicKingBlocks},
    {.name = "QueenDanger", .kind = K::Queen, .steps = kBlockFirst, .prePass = kClassicQueenPre,
     .triggers = kQueenTriggers, .protectors = kClassicDefenders, .codes = kQueenCodes,
     .drawsAtCapture = true, .blocks = firstBlocks(kClassicKingBlocks, 4)},
    {.name = "RookDanger", .kind = K::Rook, .steps = kFrame, .prePass = kClassicRookPre, .triggers = kRookTriggers,
     .protectors = kClassicDefenders, .codes = kStraightCodes, .blocks = kClassicRookBlocks},
    {.name = "BishopDanger", .kind = K::Bishop, .steps = kFrame, .prePass = kClassicBishopPre,
     .triggers = kBishopTriggers, .protectors = kClassicDefenders, .codes = kDiagonalCodes,
     .entryDraw = 3, .blocks = firstBlocks(kClassicKingBlocks, 2)},
};

constexpr Kind kindOf(const Definition& d) { return d.kind; }

bool listed(std::span<const Kind> kinds, Kind k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); }

// An escape target: the code's offsets times the distance, folded over the
// pole and the column seam (ball::leap), or plain.
std::optional<ball::Cell> escapeCell(Cells cells, ball::Cell from, Heading code, int d) {
    if (cells == Cells::Folded) return ball::leap(from, code, d);
    const ball::Cell to{from.row + d * code.dr, from.col + d * code.dc};
    return ball::onBoard(to) ? std::optional(to) : std::nullopt;
}

enum class Outcome { GoOn, Moved, Protected };

// One call of a handler: the definition, the threatened piece and the
// attacker as handed over on entry.
class Rescue {
public:
    Rescue(TrialMoves& k, const Definition& d, PieceId piece)
        : k_(k), d_(d), piece_(piece), attacker_(k.selected3()), at_{k_.state.attackerX, k_.state.attackerY},
          jag_(k_.state.selected4) {}

    bool run() {
        for (Step s : d_.steps) {
            const Outcome o = step(s);
            if (o == Outcome::Moved) {
                k_.move.isValid = true;
                k_.state.alreadyMoved = true;
                return true;
            }
            if (o == Outcome::Protected) return false;
        }
        // Nothing played: the piece loaded, as black, with no trial exclusion.
        k_.load(piece_);
        k_.position.clearPassOver();
        k_.move.isValid = false;
        k_.setTurn(Side::Black);
        return false;
    }

private:
    Outcome step(Step s) {
        switch (s) {
            case Step::PrePass: return sweep(d_.prePass, kAllTargets);
            case Step::Protected: return isProtected() ? Outcome::Protected : Outcome::GoOn;
            case Step::Capture: return capture();
            case Step::Escape: return escape();
            case Step::Block: return blockStep(k_, d_.kind, d_.blocks) ? Outcome::Moved : Outcome::GoOn;
            case Step::KindSweep:
                // A name holds one kind word: at most the attacker's own list, on it alone.
                if (!attacker_ || !listed(d_.prePass, attacker_->kind)) return Outcome::GoOn;
                return sweep(std::span<const Kind>(&attacker_->kind, 1), jag_);
            case Step::AnyCost: k_.state.kingUltraDanger = true; return Outcome::GoOn;
        }
        return Outcome::GoOn;
    }

    bool locks() const { return d_.kind != K::King; }
    bool locked() const { return locks() && lockMarked(k_.state, piece_); }

    Outcome sweep(std::span<const Kind> lists, int jag) {
        for (Kind target : lists)
            if (hitListAgainst(k_, target, jag) && k_.state.alreadyMoved) return Outcome::Moved;
        return Outcome::GoOn;
    }

    // The attacker as it was handed over, whose kind starts the test.
    bool isProtected() {
        if (!attackerOfKinds(attacker_, d_.triggers)) return false;
        k_.setTurn(Side::Black);
        return protectedStep(k_, piece_, d_.protectors);
    }

    // A legal cell, not attacked once the piece stands on it, that its lock
    // allows: the move played.
    Outcome judgeAndPlay(ball::Cell to, OwnPiece own) {
        if (rescueMoveAcceptable(k_, piece_, to, own))
            return playMove(k_, piece_, to) ? Outcome::Moved : Outcome::GoOn;
        if (locked()) k_.move.isValid = false;
        return Outcome::GoOn;
    }

    void draw() {
        if (!start_) start_ = k_.random.rangeInclusive(d_.drawFirst, d_.drawLast);
    }

    Outcome capture() {
        if (d_.drawsAtCapture) draw();
        if (locked()) return Outcome::GoOn;
        k_.setTurn(Side::Black);
        k_.position.clearPassOver();
        return judgeAndPlay(at_, OwnPiece::Skip);
    }

    Outcome escape() {
        draw();
        const size_t count = d_.codes.size();
        const int reach = d_.reach > 0 ? d_.reach : longestReach(d_.kind);
        k_.setTurn(Side::Black);
        k_.load(piece_);
        for (size_t i = 0; i < count; ++i) {
            const Heading code = d_.codes[(static_cast<size_t>(*start_ - d_.drawFirst) + i) % count];
            for (int d = 1; d <= reach; ++d) {
                if (locked()) return Outcome::GoOn;  // no later target is played
                k_.load(piece_);
                const std::optional<ball::Cell> to = escapeCell(d_.cells, k_.cellOf(piece_), code, d);
                if (!to) continue;
                if (judgeAndPlay(*to, OwnPiece::Test) == Outcome::Moved) return Outcome::Moved;
            }
            k_.load(piece_);
            k_.position.clearPassOver();
            k_.move.isValid = false;
            k_.setTurn(Side::Black);
        }
        return Outcome::GoOn;
    }

    TrialMoves& k_;
    const Definition& d_;
    const PieceId piece_;
    const std::optional<PieceId> attacker_;
    const ball::Cell at_;
    const int jag_;
    std::optional<int> start_;
};

}  // namespace

bool rescueHandler(TrialMoves& k, Kind kind, int which) {
    const Definition* d = orders::rowOf<Definition>(k.position.profile, kInfinity, kClassic, kind);
    if (!d) return false;
    k.move.isValid = false;
    // The Classic bishop's handler draws its piece first; a number handed over replaces it.
    if (d->entryDraw > 0) k.state.spun = k.random.rangeInclusive(1, d->entryDraw);
    PieceId piece{Side::Black, kind, 0};
    if (kind != K::King) {
        // A number below the kind's keeps the piece of the last handler.
        const int first = kind == K::Queen || kind == K::Genie ? 0 : 1;
        if (which >= first) k.state.spun = which;
        piece.n = k.state.spun;
    }
    const Entry* e = k.entry(piece);
    if (!e || (kind != K::King && e->alive() != 1) || !ball::onBoard({e->row(), e->col()})) return false;
    k.setTurn(Side::Black);
    return Rescue(k, *d, piece).run();
}

std::span<const RescueHandlerName> rescueHandlerNames(const Profile& p) {
    static constexpr auto name = [](const Definition& d) { return RescueHandlerName{d.kind, d.name}; };
    static constexpr auto infinity = orders::column(kInfinity, name);
    static constexpr auto classic = orders::column(kClassic, name);
    return orders::of<RescueHandlerName>(p, infinity, classic);
}

}  // namespace orb
