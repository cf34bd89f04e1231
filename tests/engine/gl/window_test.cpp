#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include <stb/stb_image.h>

#include "support/run.h"
#include "support/scratch.h"
#include "support/stats.h"

namespace {

using orb::test::Outcome;
using orb::test::Scratch;
using orb::test::figure;

Outcome game(const std::string& args, const std::string& video = "offscreen", const std::string& audio = "dummy",
             const std::string& sanitizer = "") {
    return orb::test::runGame(args, video, audio, sanitizer);
}

// The middle of the picture is the ball: cells of several colours, not a flat fill.
void expectTheBall(const std::string& png, int width, int height) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << png;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    std::set<int> colours;
    for (int y = h * 3 / 10; y < h * 7 / 10; ++y)
        for (int x = w * 3 / 10; x < w * 7 / 10; ++x) {
            const unsigned char* p = pixels + (y * w + x) * 3;
            colours.insert((p[0] / 32) << 6 | (p[1] / 32) << 3 | (p[2] / 32));
        }
    stbi_image_free(pixels);
    EXPECT_GE(colours.size(), 6u);
}

TEST(Window, ScreenshotShowsTheBall) {
    const Scratch scratch("orb_window");
    const std::string png = scratch.path("shot.png");
    const Outcome run = game("--mode aloneInfinity --screenshot '" + png + "' --frames 5 --size 640x480");
    ASSERT_EQ(run.status, 0) << run.output;
    expectTheBall(png, 640, 480);
    // Software GL does without multisampling unless asked.
    EXPECT_NE(run.output.find("no multisampling"), std::string::npos) << run.output;
}

TEST(Window, MultisamplingIsASetting) {
    const Scratch scratch("orb_window");
    const std::string png = scratch.path("msaa.png");
    const Outcome run = game("--mode aloneClassic --msaa 4 --screenshot '" + png + "' --frames 3 --size 640x480");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("4x multisampling"), std::string::npos) << run.output;
    expectTheBall(png, 640, 480);
}

TEST(Window, StatsPrintOneLineOfFigures) {
    const Scratch scratch("orb_window");
    const Outcome run =
        game("--mode aloneClassic --screenshot '" + scratch.path("stats.png") + "' --frames 5 --size 640x480 --stats");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(figure(run.output, "frames"), 5.0) << run.output;
    EXPECT_GT(figure(run.output, "first_frame_ms"), 0.0) << run.output;
    EXPECT_GT(figure(run.output, "rss_mb"), 0.0) << run.output;
    EXPECT_GE(figure(run.output, "max_ms"), figure(run.output, "median_ms")) << run.output;
}

// The first frame is timed from the program's own start: a shell that waits
// and then execs the game (as ./play does after its build) does not count.
TEST(Window, TheFirstFrameCountsFromTheProgramsStart) {
    const double waited = 2.0;
    const std::string command = "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 SDL_VIDEODRIVER=offscreen "
                                "SDL_AUDIODRIVER=dummy sh -c 'sleep 2; exec \"$0\" \"$@\"' '" ORB_EXE
                                "' --mode aloneClassic --frames 1 --size 640x480 --stats";
    const auto before = std::chrono::steady_clock::now();
    const Outcome run = orb::test::runShell(command);
    const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    ASSERT_EQ(run.status, 0) << run.output;
    const double first = figure(run.output, "first_frame_ms");
    ASSERT_GT(first, 0.0) << run.output;
    // Whatever the machine's speed: the game ran for at most the whole run
    // less the shell's wait, and its first frame came within that.
    EXPECT_LT(first / 1000.0, whole - waited) << run.output;
}

// A window nobody touches draws its first frame, then nothing while nothing
// changes; the game runs on meanwhile, and what its delayed calls change is
// drawn when they fire: a second after the start, the turn labels.
TEST(Window, AWindowLeftAloneDrawsOnlyWhatChanges) {
    const Outcome early = game("--mode aloneInfinity --frames 20 --size 640x480 --stats");
    ASSERT_EQ(early.status, 0) << early.output;
    const double before = figure(early.output, "frames");
    EXPECT_GE(before, 1.0) << early.output;
    EXPECT_LE(before, 3.0) << early.output;
    const Outcome later = game("--mode aloneInfinity --frames 120 --size 640x480 --stats");
    ASSERT_EQ(later.status, 0) << later.output;
    const double after = figure(later.output, "frames");
    EXPECT_GT(after, before) << later.output;
    EXPECT_LE(after, 10.0) << later.output;
}

// Frames queued without end once grew the memory by megabytes a frame: the
// memory after thousands of frames is the memory after a few hundred.
TEST(Window, MemoryStaysBoundedOverALongRun) {
    const Scratch scratch("orb_window");
    const std::string png = scratch.path("long.png");
    auto resident = [&](int frames) {
        // Freed blocks wait in AddressSanitizer's quarantine: none here, so
        // that the resident memory is the game's own.
        const Outcome run = game("--mode aloneInfinity --screenshot '" + png + "' --frames " + std::to_string(frames) +
                                     " --size 1280x720 --stats",
                                 "offscreen", "dummy", ":quarantine_size_mb=0");
        EXPECT_EQ(run.status, 0) << run.output;
        return figure(run.output, "rss_mb");
    };
    const double early = resident(300);
    const double late = resident(2400);
    ASSERT_GT(early, 0.0);
    EXPECT_LE(late, early + 16.0) << "after 300 frames " << early << " MB, after 2400 frames " << late << " MB";
}

TEST(Window, NoSoundDeviceIsReportedAndTheGameGoesOn) {
    const Scratch scratch("orb_window");
    const std::string png = scratch.path("silent.png");
    const Outcome run = game("--screenshot '" + png + "' --frames 5 --size 400x480", "offscreen", "no-such-driver");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("no sound"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(png));
}

// A folder that cannot take the picture is refused before the window opens;
// a write that fails all the same is a failure of the run.
TEST(Window, AScreenshotThatCannotBeWrittenFails) {
    const Scratch scratch("orb_window");
    struct Case {
        std::string path;
        int status;
        const char* says;
    };
    for (const Case& t : {Case{scratch.path("absent/shot.png"), 2, "cannot save the screenshot"},
                          Case{"/dev/full", 1, "cannot write the screenshot"}}) {
        const Outcome run = game("--screenshot '" + t.path + "' --frames 1 --size 400x480");
        EXPECT_EQ(run.status, t.status) << t.path;
        EXPECT_NE(run.output.find(t.says), std::string::npos) << run.output;
    }
}

TEST(Window, NoVideoDeviceIsReportedNotACrash) {
    const Scratch scratch("orb_window");
    const Outcome run = game("--screenshot '" + scratch.path("never.png") + "' --frames 1", "no-such-driver");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot start SDL video"), std::string::npos) << run.output;
}

}  // namespace
