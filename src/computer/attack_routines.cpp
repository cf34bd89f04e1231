#include "computer/attack_routines.h"

#include <array>

#include "computer/cell_tests.h"
#include "computer/hit_lists.h"
#include "computer/orders.h"

namespace orb {

namespace {

using namespace sets;

using K = Kind;

// How a target stage judges a legal capture before it commits it.
enum class StageRule : uint8_t {
    Open,        // at once
    SafeTarget,  // only onto a cell no white piece attacks
    Guarded,     // unattacked, or attacked and covered by another black piece
    NearKing,    // guarded, or within two rows and two columns of the white king
};

// One run over the attackers against one white kind. The opening stage of a
// first-stage routine (the white king) neither clears `isDanger` nor names
// the attacker in `selected3`.
struct TargetStage {
    SlotRange targets;
    StageRule rule;
    bool opening = false;
};

struct Routine {
    std::string_view name;
    SlotRange attackers;
    std::span<const TargetStage> stages;
};

constexpr TargetStage kKingStage{kKing, StageRule::Open, true};
constexpr TargetStage kQueensOpen{kQueens, StageRule::Open};
constexpr TargetStage kRooksOpen{kRooks, StageRule::Open};
constexpr TargetStage kBishopsOpen{kBishops, StageRule::Open};
constexpr TargetStage kKnightsOpen{kKnights, StageRule::Open};
constexpr TargetStage kQueensSafe{kQueens, StageRule::SafeTarget};
constexpr TargetStage kRooksSafe{kRooks, StageRule::SafeTarget};
constexpr TargetStage kBishopsSafe{kBishops, StageRule::SafeTarget};
constexpr TargetStage kKnightsSafe{kKnights, StageRule::SafeTarget};
constexpr TargetStage kPawnsSafe{kPawns, StageRule::SafeTarget};

constexpr TargetStage kKing1[] = {kKingStage};
constexpr TargetStage kRook1[] = {kKingStage, kQueensOpen};
constexpr TargetStage kBishop1[] = {kKingStage, kQueensOpen, {kRooks, StageRule::Guarded}};
constexpr TargetStage kKnight1[] = {kKingStage, kQueensOpen, kRooksOpen, kBishopsOpen};
constexpr TargetStage kPawn1[] = {kKingStage, kQueensOpen, kRooksOpen, kBishopsOpen, kKnightsOpen};
constexpr TargetStage kKing2[] = {kQueensSafe, kRooksSafe, kBishopsSafe, kKnightsSafe, kPawnsSafe};
constexpr TargetStage kQueen2[] = {{kQueens, StageRule::NearKing}, kRooksSafe, kBishopsSafe, kKnightsSafe, kPawnsSafe};
constexpr TargetStage kRook2[] = {{kRooks, StageRule::Guarded}, {kBishops, StageRule::Guarded}, kKnightsSafe, kPawnsSafe};
constexpr TargetStage kBishop2[] = {{kBishops, StageRule::Guarded}, kKnightsSafe, kPawnsSafe};
constexpr TargetStage kKnight2[] = {{kKnights, StageRule::Guarded}, kPawnsSafe};
constexpr TargetStage kPawn2[] = {{kPawns, StageRule::Open}};

// In the order HitList2 runs them.
constexpr Routine kRoutines[] = {
    {"attackingKing1", kKing, kKing1},      {"attackingKing2", kKing, kKing2},
    {"attackingQueen1", kQueens, kKing1},   {"attackingQueen2", kQueens, kQueen2},
    {"attackingRook1", kRooks, kRook1},      {"attackingRook2", kRooks, kRook2},
    {"attackingBishop1", kBishops, kBishop1}, {"attackingBishop2", kBishops, kBishop2},
    {"attackingKnight1", kKnights, kKnight1}, {"attackingKnight2", kKnights, kKnight2},
    {"attackingPawn1", kPawns, kPawn1},     {"attackingPawn2", kPawns, kPawn2},
};

// The stage's rule on a legal capture; leaves `isValid` 1 when accepted.
bool accepts(Computer& k, StageRule rule, ball::Cell cell) {
    Controller& c = k.c;
    if (rule == StageRule::Open) return true;
    attacked(k, cell);
    if (rule != StageRule::SafeTarget) {
        // Once a cell of the stage was attacked, `isDanger` stays set and every
        // later target of the stage must be covered.
        if (c.isDanger) {
            c.isValid = false;
            covered(k, cell);
        }
        if (rule == StageRule::NearKing && nearWhiteKing(k, cell)) c.isValid = true;
    }
    return c.isValid;
}

bool runStage(Computer& k, const Routine& r, const TargetStage& s) {
    Controller& c = k.c;
    if (!s.opening) c.isDanger = false;
    for (int n = r.attackers.first; n <= r.attackers.last; ++n) {
        const PieceId attacker{Side::Black, r.attackers.kind, n};
        if (!k.present(attacker)) continue;
        if (!s.opening) k.nameSelected3(attacker);
        for (int t = s.targets.first; t <= s.targets.last; ++t) {
            const PieceId target{Side::White, s.targets.kind, t};
            if (!k.present(target)) continue;
            const ball::Cell cell = k.cellOf(target);
            k.load(attacker);
            if (!k.tryMove(cell) || !accepts(k, s.rule, cell)) continue;
            // The attacker named and loaded again; the tests left the cell.
            k.load(attacker);
            k.aim(cell);
            if (k.commit()) return true;
        }
    }
    return false;
}

bool runRoutine(Computer& k, const Routine& r) {
    for (const TargetStage& s : r.stages)
        if (runStage(k, r, s)) return true;
    return false;
}

}  // namespace

std::span<const std::string_view> attackRoutineNames() {
    static const auto names = [] {
        std::array<std::string_view, std::size(kRoutines)> out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = kRoutines[i].name;
        return out;
    }();
    return names;
}

bool attackingRoutine(Computer& k, std::string_view name) {
    for (const Routine& r : kRoutines)
        if (r.name == name) return runRoutine(k, r);
    return false;
}

bool HitList2(Computer& k) {
    for (const Routine& r : kRoutines)
        if (runRoutine(k, r)) return true;
    return false;
}

bool HitList(Computer& k) {
    for (Kind target : orders::kClassicValueKinds)
        if (hitListSweep(k, target)) return true;
    return false;
}

bool knightPriorityKill(Computer& k) {
    // The white king, queens, rooks and bishops, each taken by a plain jump:
    // the first that lands on its cell is played.
    for (const SlotRange& stage : orders::upTo(orders::kClassicValue, K::Bishop))
        for (int n : kKnights) {
            const PieceId knight{Side::Black, K::Knight, n};
            if (!k.present(knight)) continue;
            for (int t : stage) {
                const PieceId target{Side::White, stage.kind, t};
                const Entry* e = k.entry(target);
                if (!e || e->alive() != 1) continue;  // the king too
                const ball::Cell cell{e->row(), e->col()};
                if (!takesPlainly(k.c, K::Knight, k.cellOf(knight), cell)) continue;
                k.load(knight);
                k.tryMove(cell);
                return k.commit();
            }
        }
    return false;
}

}  // namespace orb
