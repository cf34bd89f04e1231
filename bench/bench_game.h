#pragma once

// What the benches share: a started game, the legal moves of a side and the
// board kept and put back (as the soak tests have them, so that seeded picks
// land on the same moves), and the report of timed calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "shell/game_scene.h"
#include "shell/mode_controller.h"
#include "support/soak.h"

namespace orb::bench {

using test::soak::legalMoves;
using test::soak::restore;
using test::soak::snapshot;
using test::soak::Snapshot;

// The profile's scene loaded on the engine (the game scenes registered
// first), and its controller.
inline Controller& startGame(Engine& engine, const Profile& p) {
    registerGameScenes(engine);
    engine.loadScene(std::string(p.sceneName));
    Controller* c = nullptr;
    for (Behaviour* b : engine.scene()->behaviours())
        if (auto* mc = dynamic_cast<ModeController*>(b)) c = &mc->state();
    return *c;
}

// Microseconds since `start`.
inline double microsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The median and the worst of the times, in microseconds.
inline void reportTimes(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
}

}  // namespace orb::bench
