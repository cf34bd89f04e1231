#include <gtest/gtest.h>

#include <filesystem>

#include <stb/stb_image.h>

#include "engine/gl/screenshot.h"
#include "support/scratch.h"

namespace orb::gl {
namespace {

// A failure anywhere on the way to the disk is reported, never taken for a
// saved picture: a full device fails at the flush or the close, not the open.
TEST(WritePng, ReportsEveryFailedWrite) {
    const std::vector<uint8_t> rgb(4 * 3 * 3, 200);
    const test::Scratch scratch("orb_write_png");
    const std::string dir = scratch.dir().string(), png = scratch.path("x.png");
    struct Case {
        std::string path;
        bool ok;
    };
    for (const Case& t : {Case{"/dev/full", false}, Case{dir, false}, Case{scratch.path("absent/x.png"), false},
                          Case{png, true}}) {
        std::string error;
        EXPECT_EQ(writePng(t.path, rgb, 4, 3, error), t.ok) << t.path;
        EXPECT_EQ(error.empty(), t.ok) << t.path << ": " << error;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(pixels[0], 200);
    stbi_image_free(pixels);
}

}  // namespace
}  // namespace orb::gl
