#include <gtest/gtest.h>

#include "engine/gl/window.h"
#include "engine/gl/window_size.h"

namespace orb::gl {
namespace {

struct PlaceCase {
    glm::ivec2 usablePosition, usableSize;
    glm::ivec2 size, position;
};

TEST(DefaultWindowPlace, FitsTheUsableAreaWithItsFrameInTheGamesShape) {
    const PlaceCase cases[] = {
        // Room for 1280x800 and the frame: that size, in the middle.
        {{0, 0}, {1920, 1080}, {1280, 800}, {320, 140}},
        {{0, 0}, {1296, 864}, {1280, 800}, {8, 32}},
        // A 1366x768 screen, bare and with a panel along its top.
        {{0, 0}, {1366, 768}, {1126, 704}, {120, 32}},
        {{0, 27}, {1366, 741}, {1083, 677}, {141, 59}},
        // Narrower than tall enough: the width decides.
        {{0, 0}, {1000, 1000}, {984, 615}, {8, 192}},
        // A second display to the right of the first.
        {{1920, 0}, {1280, 1024}, {1264, 790}, {1928, 117}},
        // No room even for the smallest window: the smallest, overlapping the edges.
        {{0, 0}, {300, 200}, {400, 480}, {-50, -140}},
    };
    for (const PlaceCase& c : cases) {
        const WindowPlace p = defaultWindowPlace(c.usablePosition, c.usableSize, kSmallestWindow);
        EXPECT_EQ(p.size, c.size) << c.usableSize.x << "x" << c.usableSize.y;
        EXPECT_EQ(p.position, c.position) << c.usableSize.x << "x" << c.usableSize.y;
    }
}

}  // namespace
}  // namespace orb::gl
