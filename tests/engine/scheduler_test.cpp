/*
 * Checks delayed calls by name and stepped routines by driving the engine frame by frame with a
 * fixed time step. The fixture loads a scene whose behaviour records the name and clock time of
 * each call it receives, and the tests compare that record with the times asked for.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace orb {
namespace {

struct Recorder : Behaviour {
    std::vector<std::pair<std::string, double>> calls;
    void awake() override {
        // The lambda copies the pointer n, which stays valid because it points to a string
        // literal.
        for (const char* n : {"a", "b", "c"})
            bind(n, [this, n] { calls.emplace_back(n, engine().clock().time()); });
    }
};

struct Fixture : ::testing::Test {
    Engine engine{EngineOptions{1, true, false, {}}};
    Recorder* rec = nullptr;
    void SetUp() override {
        // Loading the scene runs this builder, which sets rec; the tests can use it only after the
        // load.
        engine.registerScene("t", [this](Scene& s) { rec = &s.addBehaviour<Recorder>(s.create("holder")); });
        engine.loadScene("t");
    }
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

TEST_F(Fixture, DelayedCallRunsInFirstFrameAtOrAfterItsTime) {
    rec->invoke("a", 0.25);  // frames at 0.1, 0.2, 0.3: runs at 0.3
    rec->invoke("b", 0.2);   // exactly at a frame time: runs then
    frames(2);
    ASSERT_EQ(rec->calls.size(), 1u);
    EXPECT_EQ(rec->calls[0].first, "b");
    EXPECT_NEAR(rec->calls[0].second, 0.2, 1e-9);
    frames(1);
    ASSERT_EQ(rec->calls.size(), 2u);
    EXPECT_EQ(rec->calls[1].first, "a");
    EXPECT_NEAR(rec->calls[1].second, 0.3, 1e-9);
}

TEST_F(Fixture, CallsDueInOneFrameRunInTimeThenSchedulingOrder) {
    rec->invoke("c", 0.05);
    rec->invoke("a", 0.01);
    rec->invoke("b", 0.05);
    // A frame of 0.1 makes all three due: a comes first by time, then c before b, as they tie at
    // 0.05 and c was scheduled first.
    frames(1);
    ASSERT_EQ(rec->calls.size(), 3u);
    EXPECT_EQ(rec->calls[0].first, "a");
    EXPECT_EQ(rec->calls[1].first, "c");
    EXPECT_EQ(rec->calls[2].first, "b");
}

TEST_F(Fixture, CancelRemovesEveryPendingCallOfThatName) {
    rec->invoke("a", 0.1);
    rec->invoke("a", 0.5);
    rec->invoke("b", 0.1);
    rec->cancelInvoke("a");
    EXPECT_FALSE(engine.scheduler().isPending(rec, "a"));
    // Runs to time 1.0, past the later cancelled call at 0.5.
    frames(10);
    ASSERT_EQ(rec->calls.size(), 1u);
    EXPECT_EQ(rec->calls[0].first, "b");
}

TEST_F(Fixture, CallWithoutOperationIsLoggedOnceAndSkipped) {
    // No operation is bound to this name. Both calls fall due within the three frames, but only
    // one log line may result.
    rec->invoke("computerMove", 0.1);
    rec->invoke("computerMove", 0.2);
    frames(3);
    EXPECT_TRUE(rec->calls.empty());
    int count = 0;
    for (const auto& l : engine.log().lines())
        if (l.text.find("computerMove") != std::string::npos) ++count;
    EXPECT_EQ(count, 1);
}

TEST_F(Fixture, RoutineWaitsBetweenSteps) {
    std::vector<double> steps;
    int n = 0;
    // The returned number is the wait before the next step, and nullopt ends the routine.
    engine.scheduler().startRoutine(rec, [&]() -> std::optional<double> {
        steps.push_back(engine.clock().time());
        if (++n == 3) return std::nullopt;
        return 0.3;
    }, engine.clock().time());
    frames(10);
    ASSERT_EQ(steps.size(), 3u);
    // The first step waits for the first frame, not the start call; then 0.1 + 0.3 = 0.4 and 0.4 +
    // 0.3 = 0.7.
    EXPECT_NEAR(steps[0], 0.1, 1e-9);
    EXPECT_NEAR(steps[1], 0.4, 1e-9);
    EXPECT_NEAR(steps[2], 0.7, 1e-9);
}

TEST_F(Fixture, LoadingASceneDropsItsPendingCalls) {
    rec->invoke("a", 0.1);
    // No frame runs after this, so the load itself must empty the queue.
    engine.loadScene("t");
    EXPECT_TRUE(engine.scheduler().pending().empty());
}

}  // namespace
}  // namespace orb
