#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/behaviour.h"

namespace orb {

// Moves the system cursor with the gamepad's left stick, 15 pixels per frame
// at full deflection, and places it at a typed position on request. Window
// points have their origin at the bottom left, y upward. The pointer is the
// player's while no gamepad is connected: then the stick, and the placing at
// the start, leave it where it is.
class CursorControlExample : public Behaviour {
public:
    static constexpr float kStep = 15.0f;  // pixels per frame

    void awake() override;
    void start() override;
    void update() override { mobit(); }

    void mobit();
    bool TryParsePos();
    void SetLocalCursorPos();
    void SetGlocalCursorPos();

    float jumpx = 960.0f, jumpy = 540.0f;
    float xx = 0.0f, yy = 0.0f;
    Object *_xPos = nullptr, *_yPos = nullptr;  // the text fields of the typed position, set by the scene
    int _x = 0, _y = 0;
    glm::vec2 _pos{960.0f, 540.0f};

private:
    void placeInWindow(glm::vec2 point);
};

}  // namespace orb
