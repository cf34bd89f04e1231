// Checks per second of the range validation on tries from mid-game positions.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "board/census.h"
#include "board/layout.h"
#include "board/position.h"
#include "engine/engine.h"
#include "play/controller.h"
#include "rules/validation.h"

namespace orb {
namespace {

struct Try {
    int position;
    PieceId piece;
    Kind kind;
    Side side;
    int fromRow, fromCol, toRow, toCol;
};

// Positions of one controller: the starting position with a third of the
// pieces taken and a third of the rest moved to random free cells.
struct Games {
    Engine engine{EngineOptions{1, true, false, {}}};
    Behaviour behaviour;
    std::vector<std::unique_ptr<Controller>> positions;
    std::vector<Try> tries;

    explicit Games(const Profile& p) {
        std::mt19937 rng(7);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        for (int g = 0; g < 16; ++g) {
            auto c = std::make_unique<Controller>(p, engine, behaviour);
            c->position.start(c->engine.log());
            std::set<std::pair<int, int>> used;
            std::vector<Placement> kept;
            std::optional<Position::Edit> board(std::in_place, c->position, c->engine.log());
            for (const Placement& pl : startingPlacements(p)) {
                if (pick(1, 3) == 1 && pl.id.kind != Kind::King) {
                    board->set(pl.id, 0, 0, 0);
                    continue;
                }
                used.insert({pl.row, pl.col});
                kept.push_back(pl);
            }
            for (const Placement& pl : kept) {
                if (pick(1, 3) != 1) continue;
                std::pair<int, int> cell;
                do cell = {pick(1, 12), pick(1, 24)};
                while (!used.insert(cell).second);
                used.erase({pl.row, pl.col});
                board->set(pl.id, 1, cell.first, cell.second);
            }
            board.reset();
            // Tries of every piece on the board: about as many accepted as refused.
            const int position = static_cast<int>(positions.size());
            std::vector<Try> legal, illegal;
            for (const Placement& pl : kept) {
                const Entry& e = *c->position.registry().at(pl.id);
                for (int n = 0; n < 40; ++n) {
                    Try t{position, pl.id, pl.id.kind, pl.id.side, e.row(), e.col(), pick(1, 12), pick(1, 24)};
                    c->move.turncolor = t.side;
                    c->move.chosenPiece = t.piece;
                    c->move.currentPosition = {t.fromRow, t.fromCol};
                    c->move.tryPosition = {t.toRow, t.toCol};
                    const MoveUnderTest& m = c->move;
                    const Ruling r = rangeValid(c->position, m.turncolor, pl.id, m.currentPosition, m.tryPosition);
                    const bool valid = r.verdict.value_or(false);
                    (valid ? legal : illegal).push_back(t);
                }
            }
            illegal.resize(std::min(illegal.size(), std::max<size_t>(legal.size(), 1)));
            tries.insert(tries.end(), legal.begin(), legal.end());
            tries.insert(tries.end(), illegal.begin(), illegal.end());
            positions.push_back(std::move(c));
        }
        std::shuffle(tries.begin(), tries.end(), rng);
    }
};

Games& gamesOf(const Profile& p) {
    static std::map<const Profile*, std::unique_ptr<Games>> cache;
    auto& games = cache[&p];
    if (!games) games = std::make_unique<Games>(p);
    return *games;
}

// Runs `check` (controller, try) -> verdict over the tries of the controller's positions in turn.
template <class Check>
void checks(benchmark::State& state, const Profile& p, Check check) {
    Games* games = &gamesOf(p);
    size_t i = 0;
    int accepted = 0;
    for (auto _ : state) {
        const Try& t = games->tries[i];
        if (++i == games->tries.size()) i = 0;
        accepted += check(*games->positions[static_cast<size_t>(t.position)], t);
    }
    benchmark::DoNotOptimize(accepted);
    state.SetItemsProcessed(state.iterations());
    state.counters["tries"] = static_cast<double>(games->tries.size());
}

// The validation on the move under test, as a click's move check reaches it
// with the piece its name resolved to.
void rangeValidChecks(benchmark::State& state, const Profile& p) {
    checks(state, p, [](Controller& c, const Try& t) {
        c.move.turncolor = t.side;
        c.move.chosenPiece = t.piece;
        c.move.currentPosition = {t.fromRow, t.fromCol};
        c.move.tryPosition = {t.toRow, t.toCol};
        const PieceId piece{t.side, t.kind, 1};
        return rangeValid(c.position, c.move.turncolor, piece, c.move.currentPosition, c.move.tryPosition)
            .verdict.value_or(false);
    });
}

// The same tries through the typed check of the computer's trial moves, with
// the own-piece test.
void moveAllowedChecks(benchmark::State& state, const Profile& p) {
    checks(state, p, [](const Controller& c, const Try& t) {
        return moveAllowed(c.position, t.kind, t.side, {t.fromRow, t.fromCol}, {t.toRow, t.toCol}, true);
    });
}

// What a step that writes census slots pays for the cells the checks read
// (censusCellsOf).
void censusRebuilds(benchmark::State& state, const Profile& p) {
    Controller& c = *gamesOf(p).positions.front();
    for (auto _ : state) {
        CellBits cells = censusCellsOf(p.rules, c.position.censusX(), c.position.censusY());
        benchmark::DoNotOptimize(cells);
    }
}

BENCHMARK_CAPTURE(rangeValidChecks, Infinity, profiles::singleInfinity);
BENCHMARK_CAPTURE(rangeValidChecks, Classic, profiles::singlePlayer);
BENCHMARK_CAPTURE(moveAllowedChecks, Infinity, profiles::singleInfinity);
BENCHMARK_CAPTURE(moveAllowedChecks, Classic, profiles::singlePlayer);
BENCHMARK_CAPTURE(censusRebuilds, Infinity, profiles::singleInfinity);

}  // namespace
}  // namespace orb
