#include "computer/attack_routines.h"

#include <array>

#include "computer/cell_tests.h"
#include "computer/hit_lists.h"
#include "computer/orders.h"

namespace orb {

namespace {

using namespace sets;

using K = Kind;

using R = Rule;

// A routine's run against one white kind: a run of the capture walk. The
// first stage of a first-stage routine (the white king) is an opening.
struct TargetStage {
    SlotRange targets;
    Rule rule;
    bool opening = false;
};

struct Routine {
    std::string_view name;
    SlotRange attackers;
    std::span<const TargetStage> stages;
};

constexpr TargetStage stage(SlotRange targets, Rule rule) { return {.targets = targets, .rule = rule}; }
// A stage's row in a list of stages: its kind of target.
constexpr Kind kindOf(const TargetStage& s) { return s.targets.kind; }

// The first stages: the white king, then the kinds more valuable than the
// attacker's, most valuable first; each kind's list is the one of the kind
// above it with a stage more.
constexpr TargetStage kKing1[] = {{.targets = kKing, .rule = R::Open, .opening = true}};
constexpr auto kRook1 = orders::joined(kKing1, {stage(kQueens, R::Open)});
constexpr auto kBishop1 = orders::joined(kRook1, {stage(kRooks, R::Covered)});
constexpr auto kKnight1 = orders::joined(kRook1, {stage(kRooks, R::Open), stage(kBishops, R::Open)});
constexpr auto kPawn1 = orders::joined(kKnight1, {stage(kKnights, R::Open)});

// The second stages: the attacker's own kind and the less valuable ones.
// The queens' list is the king's with its own kind near the white king.
constexpr auto kKing2 = std::to_array({stage(kQueens, R::Unattacked), stage(kRooks, R::Unattacked),
                                       stage(kBishops, R::Unattacked), stage(kKnights, R::Unattacked),
                                       stage(kPawns, R::Unattacked)});
constexpr auto kQueen2 = orders::replacing(kKing2, stage(kQueens, R::NearKing));
constexpr TargetStage kRook2[] = {stage(kRooks, R::Covered), stage(kBishops, R::Covered),
                                  stage(kKnights, R::Unattacked), stage(kPawns, R::Unattacked)};
constexpr TargetStage kBishop2[] = {stage(kBishops, R::Covered), stage(kKnights, R::Unattacked),
                                    stage(kPawns, R::Unattacked)};
constexpr TargetStage kKnight2[] = {stage(kKnights, R::Covered), stage(kPawns, R::Unattacked)};
constexpr TargetStage kPawn2[] = {stage(kPawns, R::Open)};

// In the order HitList2 runs them.
constexpr Routine kRoutines[] = {
    {.name = "attackingKing1", .attackers = kKing, .stages = kKing1},
    {.name = "attackingKing2", .attackers = kKing, .stages = kKing2},
    {.name = "attackingQueen1", .attackers = kQueens, .stages = kKing1},
    {.name = "attackingQueen2", .attackers = kQueens, .stages = kQueen2},
    {.name = "attackingRook1", .attackers = kRooks, .stages = kRook1},
    {.name = "attackingRook2", .attackers = kRooks, .stages = kRook2},
    {.name = "attackingBishop1", .attackers = kBishops, .stages = kBishop1},
    {.name = "attackingBishop2", .attackers = kBishops, .stages = kBishop2},
    {.name = "attackingKnight1", .attackers = kKnights, .stages = kKnight1},
    {.name = "attackingKnight2", .attackers = kKnights, .stages = kKnight2},
    {.name = "attackingPawn1", .attackers = kPawns, .stages = kPawn1},
    {.name = "attackingPawn2", .attackers = kPawns, .stages = kPawn2},
};

bool runRoutine(TrialMoves& k, const Routine& r) {
    for (const TargetStage& s : r.stages)
        if (captureRun(k, s.opening ? Walk::Opening : Walk::Targets, r.attackers, s.targets, s.rule) == RunEnd::Moved)
            return true;
    return false;
}

}  // namespace

std::span<const std::string_view> attackRoutineNames() {
    static constexpr auto names = orders::column(kRoutines, [](const Routine& r) { return r.name; });
    return names;
}

bool attackingRoutine(TrialMoves& k, std::string_view name) {
    for (const Routine& r : kRoutines)
        if (r.name == name) return runRoutine(k, r);
    return false;
}

bool HitList2(TrialMoves& k) {
    for (const Routine& r : kRoutines)
        if (runRoutine(k, r)) return true;
    return false;
}

bool HitList(TrialMoves& k) {
    for (Kind target : orders::kClassicValueKinds)
        if (hitListSweep(k, target)) return true;
    return false;
}

bool knightPriorityKill(TrialMoves& k) {
    // The white king, queens, rooks and bishops, each taken by a plain jump:
    // the first that lands on its cell is played.
    for (const SlotRange& stage : orders::upTo(orders::kClassicValue, K::Bishop))
        for (int n : kKnights) {
            const PieceId knight{Side::Black, K::Knight, n};
            if (!k.present(knight)) continue;
            const ball::Cell from = k.cellOf(knight);
            for (int t : stage) {
                const PieceId target{Side::White, stage.kind, t};
                const Entry* e = k.entry(target);
                if (!e || e->alive() != 1) continue;  // the king too
                const ball::Cell cell{e->row(), e->col()};
                if (!takesPlainly(k.position, K::Knight, from, cell)) continue;
                k.load(knight);
                k.checkMove(cell);
                return k.commit().has_value();
            }
        }
    return false;
}

}  // namespace orb
