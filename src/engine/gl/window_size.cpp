/*
 * Fits the preferred window into the display's usable area and centres it there.
 */
#include "engine/gl/window_size.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace orb::gl {

WindowPlace defaultWindowPlace(glm::ivec2 usablePosition, glm::ivec2 usableSize, glm::ivec2 smallest) {
    const glm::vec2 room = glm::max(glm::vec2(usableSize - kFrameMargin), glm::vec2(0.0f));
    const glm::vec2 preferred(kPreferredSize);
    // The tighter axis rules: a 1296x664 area leaves 1280x600, so the scale is 0.75 and the window
    // 960x600.
    const float scale = std::min({1.0f, room.x / preferred.x, room.y / preferred.y});
    WindowPlace place;
    place.size = glm::max(glm::ivec2(glm::floor(preferred * scale)), smallest);
    place.position = usablePosition + (usableSize - place.size) / 2;
    return place;
}

}  // namespace orb::gl
