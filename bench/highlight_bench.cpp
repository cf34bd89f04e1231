#include <benchmark/benchmark.h>

#include <random>
#include <set>

#include "bench_game.h"
#include "board/piece_lookup.h"
#include "play/click.h"

namespace orb {
namespace {

// A mid-game board: the starting position with a third of the pieces taken
// and the rest scattered over the ball by a fixed seed, poles included.
class MidGame {
public:
    explicit MidGame(const Profile& p) : engine_(EngineOptions{1, true, false, {}}), c_(&bench::startGame(engine_, p)) {
        std::mt19937 rng(7);
        std::set<std::pair<int, int>> used;
        Position::Edit board(c_->position, c_->engine.log());
        for (const PieceId& id : c_->position.registry().declared()) {
            if (!c_->position.registry().at(id)->alive()) continue;
            if (rng() % 3 == 0) {
                board.set(id, 0, 0, 0);
                continue;
            }
            int r, col;
            do {
                r = static_cast<int>(rng() % 12) + 1;
                col = static_cast<int>(rng() % 24) + 1;
            } while (!used.insert({r, col}).second);
            board.set(id, 1, r, col);
            names_.push_back(objectName(p, id));
        }
    }

    Controller& c() { return *c_; }
    const std::vector<std::string>& pieces() const { return names_; }

private:
    Engine engine_;
    Controller* c_ = nullptr;
    std::vector<std::string> names_;
};

// One selection: clearing, the pole rays and the destination scan, averaged
// over every piece on the board.
void selectEveryPiece(benchmark::State& state, const Profile& p) {
    MidGame g(p);
    for (auto _ : state)
        // The name hit resolved to its piece, as the click does once.
        for (const std::string& name : g.pieces()) SelectPiece(g.c(), *findPiece(g.c().position, name));
    state.counters["selection"] = benchmark::Counter(static_cast<double>(state.iterations() * g.pieces().size()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pieces"] = static_cast<double>(g.pieces().size());
}

void BM_SelectionInfinity(benchmark::State& state) { selectEveryPiece(state, profiles::aloneInfinity); }
void BM_SelectionClassic(benchmark::State& state) { selectEveryPiece(state, profiles::aloneClassic); }

BENCHMARK(BM_SelectionInfinity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionClassic)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orb
