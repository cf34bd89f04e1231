#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace orb {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
};

// The gamepad buttons the front end reports, by the names the game binds.
inline constexpr std::string_view kPadButtons[] = {"Xbuttona", "Xbuttonb", "Xbuttonx", "Xbuttony",
                                                   "Rbump",    "Lbump",    "X360_Start"};
bool knownPadButton(std::string_view name);
// The gamepad axes, sticks -1..1 and triggers 0..1.
inline constexpr std::string_view kPadAxes[] = {"LstickHor", "LstickVert", "RstickHor", "RstickVert", "TrigL", "TrigR"};
bool knownPadAxis(std::string_view name);
// Whether the front end can report a key of this name: the lower-case key
// names of SDL that are one word ("a", "7", "+", "space", "left", "f5").
bool knownKeyName(std::string_view name);

// Input state as the game sees it during one frame. The front end (or the
// headless driver) reports raw changes; beginFrame() turns them into
// held / went-down / went-up states for the frame about to run.
class Input {
public:
    // Raw reports.
    void setPointerPosition(glm::vec2 pixels) { pointer_ = pixels; }
    void setPointerButton(int button, bool down) { report(pointerButtons_[button], down); }
    void setKey(std::string_view name, bool down) { report(keys_[std::string(name)], down); }
    void setPadButton(std::string_view name, bool down) { report(pad_[std::string(name)], down); }
    void setAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }
    // The driver aims a click along a given ray instead of through the pointer.
    void setRayOverride(std::optional<Ray> ray) { rayOverride_ = ray; }
    // How many gamepads are connected: the front end counts those it opened,
    // the driver says so.
    void setGamepads(int count) { gamepads_ = count; }

    void beginFrame();

    // Frame state.
    glm::vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld(int button) const { return held(pointerButtons_, button); }
    bool pointerWentDown(int button) const { return wentDown(pointerButtons_, button); }
    bool keyHeld(std::string_view name) const { return held(keys_, name); }
    bool keyWentDown(std::string_view name) const { return wentDown(keys_, name); }
    bool padHeld(std::string_view name) const { return held(pad_, name); }
    bool padWentDown(std::string_view name) const { return wentDown(pad_, name); }
    float axis(std::string_view name) const;
    const std::optional<Ray>& rayOverride() const { return rayOverride_; }
    bool gamepadConnected() const { return gamepads_ > 0; }

private:
    struct Button {
        bool raw = false;         // as last reported
        bool pressEvent = false;  // a press was reported since the last frame
        bool held = false;
        bool down = false;
    };
    static void report(Button& b, bool down) {
        if (down && !b.raw) b.pressEvent = true;
        b.raw = down;
    }
    template <class Map, class Key>
    static bool held(const Map& m, const Key& k) {
        auto it = m.find(k);
        return it != m.end() && it->second.held;
    }
    template <class Map, class Key>
    static bool wentDown(const Map& m, const Key& k) {
        auto it = m.find(k);
        return it != m.end() && it->second.down;
    }

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Named = std::unordered_map<std::string, Button, Hash, std::equal_to<>>;

    glm::vec2 pointer_{0.0f};
    std::unordered_map<int, Button> pointerButtons_;
    Named keys_;
    Named pad_;
    std::unordered_map<std::string, float, Hash, std::equal_to<>> axes_;
    std::optional<Ray> rayOverride_;
    int gamepads_ = 0;
};

}  // namespace orb
