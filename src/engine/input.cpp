#include "engine/input.h"

namespace orb {

void Input::beginFrame() {
    auto latch = [](Button& b) {
        b.down = b.pressEvent;
        b.held = b.raw || b.pressEvent;  // a press and release within one frame still counts
        b.pressEvent = false;
    };
    for (auto& [k, b] : pointerButtons_) latch(b);
    for (auto& [k, b] : keys_) latch(b);
    for (auto& [k, b] : pad_) latch(b);
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace orb
