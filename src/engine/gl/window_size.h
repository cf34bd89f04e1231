#pragma once

#include <glm/vec2.hpp>

namespace orb::gl {

// The window's size and place on the desktop, in screen points.
struct WindowPlace {
    glm::ivec2 size{0};
    glm::ivec2 position{0};
};

// The window the game opens when no size is asked for: 1280x800 where the
// display's usable area (the desktop less its panels) has room for it and
// its frame, else the largest window of the same shape that has, but never
// smaller than `smallest`. It stands in the middle of that area.
// `usablePosition` and `usableSize` are the area's, in screen points.
WindowPlace defaultWindowPlace(glm::ivec2 usablePosition, glm::ivec2 usableSize, glm::ivec2 smallest);

// What the window's frame (title bar and borders) takes, on each axis,
// beyond the drawable window.
inline constexpr glm::ivec2 kFrameMargin{16, 64};
// The size the game prefers.
inline constexpr glm::ivec2 kPreferredSize{1280, 800};

}  // namespace orb::gl
