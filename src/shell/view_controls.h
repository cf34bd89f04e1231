#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/behaviour.h"

namespace orb {

class Object;
class Scene;

// Where the two view pads stand in a window of this size in pixels, as
// screen fractions (x, y, width, height): each three buttons by three in a
// bottom corner, its caption above it. A button is as tall as 7% of the
// window's shorter side (never less than a finger's width) and a little wider
// than tall, narrower only where two pads would not fit side by side.
struct PadPlace {
    glm::vec4 ball, camera;  // the turning pad, bottom left; the camera's, bottom right
    glm::vec2 button;        // one button
    glm::vec2 gap;           // between two buttons
    float caption = 0.0f;    // the caption's height, above the pad
};
PadPlace padPlace(glm::vec2 screen);
// The hint line under the ball: between the pads where the text fits, else
// across the window above them.
glm::vec4 padHintRect(glm::vec2 screen, const PadPlace& pads);

// The on-screen view buttons: the ball's turning pad at the bottom left, the
// camera's pad at the bottom right, placed by padPlace for the window's size
// each frame. They act on the "ball" and "camzoom" objects of whatever scene
// is loaded when they are pressed.
void buildViewButtons(Scene& scene, Object* parent = nullptr);

// The flags of held on-screen buttons as their presses and releases set
// them: a press is acted on at the next frame however soon it is released
// (a tap shorter than a frame, or a press and a release that reach the
// game together), and a button held longer acts until its release.
class HeldPresses {
public:
    void press(bool& flag);
    void release(bool& flag);
    // Once a frame has acted on the flags.
    void acted();

private:
    std::vector<bool*> unacted_;       // pressed since the last frame
    std::vector<bool*> releaseAfter_;  // of those, released already
};

// Turns the ball it sits on about the ball's own axes: keys, gamepad sticks,
// triggers and bumpers, and held on-screen buttons. Fixed steps per frame.
// From the camera's home, the face in view moves the way the control points:
// right turns it to the right, up turns it upward.
class BallMover : public Behaviour {
public:
    static constexpr float kStep = 5.0f;  // degrees per frame
    void awake() override;
    void start() override;
    void update() override;

    bool left = false, right = false, up = false, down = false, spinright = false, spinleft = false;

private:
    void turn(float x, float y, float z);
    HeldPresses presses_;
};

// The camera controls of a ball scene: switches between "regcam" and
// "biggercam", zooms "regcam" toward or away from the ball's centre, moves
// the carrier it sits on, and puts the camera back home. Each has a key and
// an on-screen button; the moves act on every frame their key or button is held.
class CamZoom : public Behaviour {
public:
    static constexpr float kNearest = 1.1f;  // zooming in stops this far from the centre
    void awake() override;
    void start() override;
    void update() override;

    void switchCam();
    void zoomIn();
    void zoomOut();
    void rightArrow() { moveCarrier(1, 0); }
    void leftArrow() { moveCarrier(-1, 0); }
    void upArrow() { moveCarrier(0, 1); }
    void downArrow() { moveCarrier(0, -1); }
    void resetCam();

    int cam = 1;
    int Zoom = 0;
    // Held on-screen buttons.
    bool UP = false, DOWN = false, IN = false, OUT = false, RIGHT = false, LEFT = false;

private:
    void moveCarrier(float x, float y);
    HeldPresses presses_;
    Object* cam1 = nullptr;
    Object* cam2 = nullptr;
};

}  // namespace orb
