/*
 * Checks names against fixed tables, and turns the raw reports gathered between frames into the
 * button states the game's queries read.
 */
#include "engine/input.h"

#include <algorithm>

namespace orb {

namespace {
constexpr std::string_view kNamedKeys[] = {
    "space",  "return", "escape", "tab",      "backspace", "delete", "insert", "home",  "end",
    "pageup", "pagedown", "left", "right",    "up",        "down",   "f1",     "f2",    "f3",
    "f4",     "f5",     "f6",     "f7",       "f8",        "f9",     "f10",    "f11",   "f12",
};
}  // namespace

bool knownPadButton(std::string_view name) {
    return std::find(std::begin(kPadButtons), std::end(kPadButtons), name) != std::end(kPadButtons);
}

bool knownPadAxis(std::string_view name) {
    return std::find(std::begin(kPadAxes), std::end(kPadAxes), name) != std::end(kPadAxes);
}

bool knownKeyName(std::string_view name) {
    // Capitals are refused because a letter key goes by its lower-case name; the space character
    // fails too, being listed as a word.
    if (name.size() == 1) return name[0] > ' ' && name[0] < 127 && !(name[0] >= 'A' && name[0] <= 'Z');
    return std::find(std::begin(kNamedKeys), std::end(kNamedKeys), name) != std::end(kNamedKeys);
}

void Input::beginFrame() {
    auto latch = [](Button& b) {
        b.down = b.pressEvent;
        b.held = b.raw || b.pressEvent;  // a press and release within one frame still counts
        // Using up the press makes down last one frame, while held goes on following raw until the
        // release is reported.
        b.pressEvent = false;
    };
    for (auto& [k, b] : pointerButtons_) latch(b);
    for (auto& [k, b] : keys_) latch(b);
    for (auto& [k, b] : pad_) latch(b);
}

float Input::axis(std::string_view name) const {
    // The map's transparent hash lets a string_view be looked up without building a string; an
    // axis never reported reads 0.
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace orb
