/*
 * Exercises the engine's services one by one, each test building its own objects and calling them
 * directly. Input and log are read in steps: beginFrame publishes what was set before it, and
 * drain hands over what has gathered since the last drain. The random tests run two generators
 * from one seed side by side, so both have to make the same draws in the same order. The last test
 * needs a whole engine, since it follows a callback through two scene loads.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace orb {
namespace {

TEST(Input, PressesAreSeenForOneFrameAndHeldWhileDown) {
    Input in;
    in.setPointerButton(0, true);
    in.beginFrame();
    EXPECT_TRUE(in.pointerWentDown(0));
    EXPECT_TRUE(in.pointerHeld(0));
    in.beginFrame();
    EXPECT_FALSE(in.pointerWentDown(0));
    EXPECT_TRUE(in.pointerHeld(0));
    in.setPointerButton(0, false);
    in.beginFrame();
    EXPECT_FALSE(in.pointerHeld(0));
}

TEST(Input, APressReleasedWithinOneFrameStillCounts) {
    Input in;
    in.setPadButton("Xbuttona", true);
    // Press and release both come before beginFrame, so the press has to be remembered apart from
    // the held state; the final state alone is "up" and would lose it.
    in.setPadButton("Xbuttona", false);
    in.beginFrame();
    EXPECT_TRUE(in.padWentDown("Xbuttona"));
    in.beginFrame();
    EXPECT_FALSE(in.padWentDown("Xbuttona"));
    EXPECT_FALSE(in.padHeld("Xbuttona"));
    EXPECT_FALSE(in.keyHeld("d"));
    EXPECT_EQ(in.axis("RstickHor"), 0.0f);
}

TEST(Audio, RecordsEveryPlayWithItsVolume) {
    Audio audio;
    const Clip& c = audio.addClip(synth::tone("gameSound", {440}, 0.05f, 5.0f));
    EXPECT_FALSE(c.samples.empty());
    SoundSource a(audio), b(audio);
    a.playOneShot(c, 0.3f);
    b.playOneShot(c, 0.1f);
    auto played = audio.drain();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "gameSound");
    EXPECT_FLOAT_EQ(played[1].volume, 0.1f);
    EXPECT_TRUE(audio.drain().empty());
    // Lookup by name returns the very object addClip handed out, and null for a name never added.
    EXPECT_EQ(audio.clip("gameSound"), &c);
    EXPECT_EQ(audio.clip("nothing"), nullptr);
}

TEST(Random, RangesKeepTheirBoundsAndSeedsRepeat) {
    Random r(7), again(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        int v = r.rangeInclusive(1, 2);
        EXPECT_EQ(v, again.rangeInclusive(1, 2));
        seen.insert(v);
        int w = r.rangeInclusive(0, 2);
        EXPECT_GE(w, 0);
        EXPECT_LE(w, 2);
        // Keeps `again` in step with r, which has just made this draw; without it the next round
        // would compare different places in the sequence.
        again.rangeInclusive(0, 2);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
    EXPECT_EQ(r.rangeInclusive(5, 5), 5);
    // With the upper bound below the lower one, the first argument comes back.
    EXPECT_EQ(r.rangeInclusive(5, 4), 5);
}

TEST(Random, ScriptedDrawsComeFirstStayInRangeAndEndWithASeed) {
    Random r(3), plain(3);
    // Each queued value is clamped by the draw that takes it: 4 fits 1 to 10, 99 becomes 10, and
    // -5 becomes 0 in 0 to 2.
    const int queued[] = {4, 99, -5};
    r.queue(queued);
    EXPECT_EQ(r.rangeInclusive(1, 10), 4);
    EXPECT_EQ(r.rangeInclusive(1, 10), 10);  // brought into the draw's range
    EXPECT_EQ(r.rangeInclusive(0, 2), 0);
    // Then the generator again, where it stood.
    EXPECT_EQ(r.rangeInclusive(1, 1000), plain.rangeInclusive(1, 1000));
    r.setMode(Random::Mode::Highest);
    EXPECT_EQ(r.rangeInclusive(1, 10), 10);
    EXPECT_EQ(r.rangeInclusive(0, 2), 2);
    r.setMode(Random::Mode::Lowest);
    EXPECT_EQ(r.rangeInclusive(1, 5), 1);
    r.queue(queued);
    r.seed(3);  // ends the mode and drops the queue
    Random fresh(3);
    EXPECT_EQ(r.rangeInclusive(1, 1000), fresh.rangeInclusive(1, 1000));
}

TEST(Log, CapturesLinesAndDrainsSinceLastTime) {
    Log log;
    log.info("grid recorded");
    log.once("k", LogLevel::Warning, "first");
    // The key decides, not the text: a second line under "k" is dropped although its words differ,
    // leaving two lines to drain.
    log.once("k", LogLevel::Warning, "second");
    auto lines = log.drain();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "first");
    log.info("more");
    EXPECT_EQ(log.drain().size(), 1u);
    // The line was drained above and is still found, so draining moves a reading mark and erases
    // nothing. Part of a line is enough to match.
    EXPECT_TRUE(log.contains("grid rec"));
}

TEST(App, OpensOnlyWebAddressesWithoutShellCharacters) {
    Log log;
    AppServices app(log);
    app.setLaunchEnabled(false);
    EXPECT_TRUE(app.openUrl("https://example.org/forum"));
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(app.openUrl("https://x.org/$(reboot)"));
    EXPECT_FALSE(app.openUrl("--help"));
    EXPECT_EQ(app.openedUrls().size(), 1u);
}

// Kept behaviours hear of every scene load once the new scene has started,
// before any frame of it runs.
TEST(Engine, KeptBehavioursHearOfEachSceneLoad) {
    struct Listener : Behaviour {
        std::vector<std::string> heard;
        // Uses the result of find without a null check, so the call has to come after the new
        // scene's objects exist.
        void sceneLoaded() override { heard.push_back(engine().scene()->name() + " " + engine().scene()->find("o")->name()); }
    };
    Engine engine(EngineOptions{1, true, false, {}});
    Listener* listener = nullptr;
    engine.registerScene("first", [&](Scene& s) {
        s.create("o");
        listener = &engine.kept().addBehaviour<Listener>(engine.kept().create("listener"));
    });
    engine.registerScene("second", [](Scene& s) { s.create("o"); });
    engine.loadScene("first");
    engine.loadScene("second");
    engine.frame(1.0 / 60.0);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"first o", "second o"}));
}

}  // namespace
}  // namespace orb
