#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace orb {

// No text is drawn smaller than this, in pixels, however small its window.
inline constexpr float kMinTextPixels = 12.0f;

// The height in pixels of text of scale 1 in a window of that size: 13 on a
// window whose shorter side is 720, in proportion to it. May be under the floor.
inline float textUnit(glm::vec2 window) { return 13.0f * std::min(window.x, window.y) / 720.0f; }

// The height text of that scale is drawn at when its rect has room for it:
// never under the floor.
inline float textPixels(glm::vec2 window, float scale) {
    return std::max(kMinTextPixels, textUnit(window) * scale);
}

}  // namespace orb
