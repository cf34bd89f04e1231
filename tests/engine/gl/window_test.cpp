#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <stb/stb_image.h>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status;
    std::string output;
};

// Runs the game with the given arguments, on the offscreen video driver unless
// told otherwise. Under AddressSanitizer the leak check is off for the game:
// the GL driver is unloaded before it runs, so the driver's own allocations
// show up as leaks with no module to suppress them by.
Outcome game(const std::string& args, const std::string& video = "offscreen") {
    const std::string command = "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 SDL_VIDEODRIVER=" + video +
                                " SDL_AUDIODRIVER=dummy '" ORB_EXE "' " + args + " 2>&1";
    Outcome run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string temp(const std::string& name) { return (std::filesystem::path(::testing::TempDir()) / name).string(); }

TEST(Window, ScreenshotShowsTheBall) {
    const std::string png = temp("orb_window_shot.png");
    std::filesystem::remove(png);
    const Outcome run = game("--mode aloneInfinity --screenshot '" + png + "' --frames 5 --size 640x400");
    ASSERT_EQ(run.status, 0) << run.output;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << png;
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 400);
    // The middle of the picture is the ball: cells of several colours, not a flat fill.
    std::set<int> colours;
    for (int y = h * 3 / 10; y < h * 7 / 10; ++y)
        for (int x = w * 3 / 10; x < w * 7 / 10; ++x) {
            const unsigned char* p = pixels + (y * w + x) * 3;
            colours.insert((p[0] / 32) << 6 | (p[1] / 32) << 3 | (p[2] / 32));
        }
    stbi_image_free(pixels);
    EXPECT_GE(colours.size(), 6u);
}

TEST(Window, AScreenshotThatCannotBeWrittenFails) {
    const Outcome run = game("--screenshot /nonexistent-dir/shot.png --frames 1 --size 320x240");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot write the screenshot"), std::string::npos) << run.output;
}

TEST(Window, NoVideoDeviceIsReportedNotACrash) {
    const Outcome run = game("--screenshot '" + temp("never.png") + "' --frames 1", "no-such-driver");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot start SDL video"), std::string::npos) << run.output;
}

}  // namespace
