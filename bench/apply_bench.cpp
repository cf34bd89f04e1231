// The cost of applying one legal move, by each road a move takes onto the
// board: the person's cell click, the computer's commit and a move received
// from the other device. The positions come from random legal play from the
// start; each move is timed alone, median and worst, with its position put
// back before it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <random>
#include <vector>

#include "bench_game.h"
#include "board/cell_angles.h"
#include "board/cell_names.h"
#include "computer/computer.h"
#include "online/replay.h"
#include "play/apply.h"
#include "play/click.h"

namespace orb {
namespace {

// One move to apply: the board before it, the side that moves, the piece and its target.
struct Ply {
    bench::Snapshot entries;
    Side side;
    PieceId piece;
    ball::Cell to;
};

class Game {
public:
    explicit Game(const Profile& p) : engine_(EngineOptions{1, true, false, {}}), c_(&bench::startGame(engine_, p)) {
        c_->computer.overRide = true;  // nothing schedules a reply
        c_->whoami = 1;
        start_ = bench::snapshot(*c_);
    }

    Controller& c() { return *c_; }

    // Random legal play of both sides from the start, each move applied as
    // `apply` applies it; every position is kept with its move.
    template <class Apply>
    std::vector<Ply> play(int games, int plies, Apply apply) {
        std::vector<Ply> out;
        std::mt19937_64 rng(7);
        for (int game = 0; game < games; ++game) {
            bench::restore(*c_, start_);
            for (int ply = 0; ply < plies && c_->position.whitealive() && c_->position.blackalive(); ++ply) {
                const Side s = ply % 2 == 0 ? Side::White : Side::Black;
                const auto moves = bench::legalMoves(*c_, s);
                if (moves.empty()) break;
                const auto& m = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
                out.push_back({bench::snapshot(*c_), s, m.piece, {m.row, m.col}});
                position(out.back());
                apply(out.back());
            }
        }
        return out;
    }

    // The board before the ply, its side to move, nothing selected.
    void position(const Ply& ply) {
        bench::restore(*c_, ply.entries);
        c_->position.setSideToMove(sideCode(ply.side));
        c_->move.turncolor = ply.side;
        c_->move.selected.reset();
        c_->move.isValid = false;
        c_->exchange.killed = 0;
        c_->position.setAlive(Side::White, true);
        c_->position.setAlive(Side::Black, true);
    }

    void drain() {
        engine_.audio().drain();
        engine_.log().drain();
    }

private:
    Engine engine_;
    Controller* c_ = nullptr;
    bench::Snapshot start_;
};

// Times `timed` on every ply: `prepare` sets it up before, `done` clears up after.
template <class Prepare, class Timed, class Done = void (*)(const Ply&)>
void perMove(benchmark::State& state, Game& g, const std::vector<Ply>& plies, Prepare prepare, Timed timed,
             Done done = [](const Ply&) {}) {
    std::vector<double> micros;
    for (auto _ : state) {
        for (const Ply& ply : plies) {
            g.position(ply);
            prepare(ply);
            const auto start = std::chrono::steady_clock::now();
            timed(ply);
            micros.push_back(bench::microsSince(start));
            done(ply);
        }
        g.drain();
    }
    state.counters["moves"] = static_cast<double>(plies.size());
    bench::reportTimes(state, micros);
}

// The person's cell click onto the target, the piece selected before.
void cellClick(benchmark::State& state, const Profile& p) {
    Game g(p);
    auto select = [&](const Ply& ply) { SelectPiece(g.c(), ply.piece); };
    // The name of the cell hit, read once as the click reads it.
    auto click = [&](const Ply& ply) { SelectSpace(g.c(), *cellFromName(cellName(ply.to.row, ply.to.col))); };
    const std::vector<Ply> plies = g.play(4, 60, [&](const Ply& ply) {
        select(ply);
        click(ply);
    });
    perMove(state, g, plies, select, click);
}

// The computer's commit of the move its trial found legal.
void computerCommit(benchmark::State& state, const Profile& p) {
    Game g(p);
    std::optional<Computer> k;
    auto trial = [&](const Ply& ply) {
        k.emplace(g.c());
        k->load(ply.piece);
        k->checkMove(ply.to);
    };
    auto commit = [&](const Ply&) { static_cast<void>(k->commit()); };
    const std::vector<Ply> plies = g.play(4, 60, [&](const Ply& ply) {
        trial(ply);
        commit(ply);
        k.reset();
    });
    perMove(state, g, plies, trial, commit, [&](const Ply&) { k.reset(); });
}

// A move received from the other device, in the move broadcast, applied as
// the game applies it once the referee has let it through.
void receivedMove(benchmark::State& state, const Profile& p) {
    Game g(p);
    auto receive = [&](const Ply& ply) {
        Controller& c = g.c();
        c.exchange.selectedX = objectName(p, ply.piece);
        c.exchange.MoveX = cellAngles(ply.to.row, ply.to.col);
        c.exchange.allPosX = ply.to.row;
        c.exchange.allPosY = ply.to.col;
        c.whoami = ply.side == Side::White ? 2 : 1;
    };
    auto replay = [&](const Ply& ply) {
        Controller& c = g.c();
        online::applyReceivedMove(
            c, online::receivedMove(c.position, ply.piece, ply.to, c.exchange.MoveX, c.exchange.killed));
    };
    const std::vector<Ply> plies = g.play(4, 60, [&](const Ply& ply) {
        receive(ply);
        replay(ply);
    });
    perMove(state, g, plies, receive, replay);
}

BENCHMARK_CAPTURE(cellClick, aloneInfinity, profiles::aloneInfinity)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cellClick, aloneClassic, profiles::aloneClassic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(computerCommit, singleInfinity, profiles::singleInfinity)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(computerCommit, singlePlayer, profiles::singlePlayer)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(receivedMove, infinityOnline, profiles::infinityOnline)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(receivedMove, gamestart, profiles::gamestart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orb
