#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <stb/stb_image.h>

#include "support/run.h"

namespace {

using orb::test::Outcome;

Outcome game(const std::string& args, const std::string& video = "offscreen") {
    return orb::test::runGame(args, video);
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
    for (const char* path : {"/nonexistent-dir/shot.png", "/dev/full"}) {
        const Outcome run = game(std::string("--screenshot ") + path + " --frames 1 --size 320x240");
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_NE(run.output.find("cannot write the screenshot"), std::string::npos) << run.output;
    }
}

TEST(Window, NoVideoDeviceIsReportedNotACrash) {
    const Outcome run = game("--screenshot '" + temp("never.png") + "' --frames 1", "no-such-driver");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot start SDL video"), std::string::npos) << run.output;
}

}  // namespace
