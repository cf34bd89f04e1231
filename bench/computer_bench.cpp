// The cost of the computer's reply on mid-game positions: each call of
// computerMove (the pass chain, the promotion blocks and the wheel) and of
// dontGlitch (the wheel and the first-legal-move fallback), median and worst;
// and its whole reply (computerMove, then the retry and the fallback while
// black is still to move) over whole games against a random mover and
// against itself.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "app/white_computer.h"
#include "bench_game.h"
#include "board/position.h"
#include "computer/turn_driver.h"
#include "play/apply.h"
#include "play/click.h"

namespace orb {
namespace {

// A game against the computer whose positions come from random legal play
// of both sides from the start, black to move.
class Positions {
public:
    explicit Positions(const Profile& p) : engine_(EngineOptions{1, true, false, {}}) {
        std::mt19937_64 rng(7);
        for (int game = 0; game < 8; ++game) {
            restart(p);
            for (int ply = 0; ply < 60 && c_->position.whitealive() && c_->position.blackalive(); ++ply) {
                const Side s = ply % 2 == 0 ? Side::White : Side::Black;
                c_->move.turncolor = s;
                if (!randomMove(s, rng)) break;
                if (s == Side::White && ply >= 20 && ply % 4 == 0 && c_->position.blackalive() && c_->position.whitealive())
                    saved_.push_back(save());
            }
        }
    }

    size_t size() const { return saved_.size(); }
    Controller& c() { return *c_; }
    Engine& engine() { return engine_; }

    // Position i on the board, black to move, the computer's marks clear.
    void load(size_t i) {
        const Saved& s = saved_[i];
        bench::restore(*c_, s.entries);
        c_->computer.marks = s.marks;
        c_->position.setSideToMove(2);
        c_->move.turncolor = Side::Black;
        c_->move.isValid = false;
        c_->position.setAlive(Side::White, true);
        c_->position.setAlive(Side::Black, true);
    }

private:
    struct Saved {
        bench::Snapshot entries;
        ComputerMarks marks;
    };

    // A new game, in which nothing is scheduled while the positions are made.
    void restart(const Profile& p) {
        c_ = &bench::startGame(engine_, p);
        c_->computer.overRide = true;
    }

    bool randomMove(Side s, std::mt19937_64& rng) {
        const auto moves = bench::legalMoves(*c_, s);
        if (moves.empty()) return false;
        const auto& m = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
        SelectPiece(*c_, m.piece);
        SelectSpace(*c_, {m.row, m.col});
        return true;
    }

    Saved save() { return {bench::snapshot(*c_), c_->computer.marks}; }

    Engine engine_;
    Controller* c_ = nullptr;
    std::vector<Saved> saved_;
};

void reply(benchmark::State& state, const Profile& p, Stage call) {
    Positions positions(p);
    std::vector<double> micros;
    int moved = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < positions.size(); ++i) {
            positions.load(i);
            const auto start = std::chrono::steady_clock::now();
            {
                Computer k(positions.c());
                moved += call(k);
            }
            micros.push_back(bench::microsSince(start));
        }
        positions.engine().audio().drain();
        positions.engine().log().drain();
    }
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["moved"] = static_cast<double>(moved) / static_cast<double>(micros.size());
    bench::reportTimes(state, micros);
}

// Whole games: every black reply timed, the calls its timers would make.
void replyOverGames(benchmark::State& state, const Profile& p, bool selfPlay) {
    std::vector<double> micros;
    int games = 0;
    for (auto _ : state) {
        for (int g = 0; g < 6; ++g, ++games) {
            Engine engine(EngineOptions{static_cast<uint64_t>(games + 1), true, false, {}});
            Controller* c = &bench::startGame(engine, p);
            c->computer.overRide = true;  // the replies are called here, not by the timers
            WhiteComputer white(p, static_cast<uint64_t>(games + 1000));
            std::mt19937_64 rng(static_cast<uint64_t>(games));
            for (int move = 0; move < 80 && c->position.whitealive() && c->position.blackalive(); ++move) {
                c->move.turncolor = Side::White;
                if (selfPlay) {
                    if (white.play(*c)) break;
                } else {
                    const auto moves = bench::legalMoves(*c, Side::White);
                    if (moves.empty()) break;
                    const auto& m = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
                    SelectPiece(*c, m.piece);
                    SelectSpace(*c, {m.row, m.col});
                }
                if (!c->position.whitealive() || !c->position.blackalive() || c->position.thisturn() != 2) break;
                c->move.turncolor = Side::Black;
                const auto start = std::chrono::steady_clock::now();
                for (Stage stage : {computerMove, glitch, dontGlitch}) {
                    if (c->position.thisturn() != 2) break;
                    Computer k(*c);
                    stage(k);
                }
                micros.push_back(bench::microsSince(start));
                if (c->position.thisturn() != 1) break;
                engine.audio().drain();
                engine.log().drain();
            }
        }
    }
    state.counters["replies"] = static_cast<double>(micros.size());
    bench::reportTimes(state, micros);
}

BENCHMARK_CAPTURE(replyOverGames, againstRandomInfinity, profiles::singleInfinity, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replyOverGames, againstRandomClassic, profiles::singlePlayer, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replyOverGames, againstItselfInfinity, profiles::singleInfinity, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replyOverGames, againstItselfClassic, profiles::singlePlayer, true)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(reply, computerMoveInfinity, profiles::singleInfinity, computerMove)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reply, computerMoveClassic, profiles::singlePlayer, computerMove)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reply, dontGlitchInfinity, profiles::singleInfinity, dontGlitch)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reply, dontGlitchClassic, profiles::singlePlayer, dontGlitch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orb
