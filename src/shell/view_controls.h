#pragma once

#include "engine/behaviour.h"

namespace orb {

class Object;
class Scene;

// The on-screen view buttons: the ball's turning pad at the bottom left, the
// camera's pad at the bottom right. They act on the "ball" and "camzoom"
// objects of whatever scene is loaded when they are pressed.
void buildViewButtons(Scene& scene, Object* parent = nullptr);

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
    Object* cam1 = nullptr;
    Object* cam2 = nullptr;
};

}  // namespace orb
