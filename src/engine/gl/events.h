#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

namespace orb {

class Input;
class Log;

namespace gl {

// The game's name of an SDL game controller button, or null for one it does not read.
const char* padButtonName(int sdlButton);
// The game's name of an SDL game controller axis, or null.
const char* padAxisName(int sdlAxis);
// A raw axis reading (-32768..32767) as the game reads it: sticks -1..1 (SDL's
// sign: right and down are positive), triggers 0..1, and 0 inside a small dead zone.
float axisValue(int sdlAxis, int raw);
// The game's name of a key: SDL's key name in lower case ("a", "space", "left").
std::string keyName(SDL_Keycode key);

// Turns SDL events into the raw reports of the engine's Input: pointer (mouse
// and touch) in drawable pixels, keys, and game controllers, which it opens as
// they are plugged in.
class EventRouter {
public:
    // Says whether the user interface takes a pointer press at this pixel.
    using UiWantsPointer = std::function<bool(glm::vec2)>;

    EventRouter(Input& input, Log& log);
    ~EventRouter();
    EventRouter(const EventRouter&) = delete;
    EventRouter& operator=(const EventRouter&) = delete;

    // Drawable pixels per window point, for high-DPI windows.
    void setPixelScale(glm::vec2 scale) { scale_ = scale; }
    // The drawable size, for touch points (reported as window fractions).
    void setDrawableSize(glm::vec2 size) { drawable_ = size; }

    void handle(const SDL_Event& event, const UiWantsPointer& uiWantsPointer);

    // Where the events last put the pointer (the mouse, or the finger that
    // points), in window points: none before the first such event and once
    // the mouse has left the window.
    std::optional<glm::vec2> pointerPoints() const { return points_; }

private:
    void pointerButton(int button, bool down, glm::vec2 pixel, const UiWantsPointer& uiWantsPointer);

    Input& input_;
    Log& log_;
    glm::vec2 scale_{1.0f};
    glm::vec2 drawable_{1.0f};
    std::optional<glm::vec2> points_;
    std::optional<SDL_FingerID> finger_;  // the finger that acts as the pointer
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace gl
}  // namespace orb
