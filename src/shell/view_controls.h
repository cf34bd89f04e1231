#pragma once

#include "engine/behaviour.h"

namespace orb {

class Object;

// Turns the ball it sits on about the ball's own axes: keys, gamepad sticks,
// triggers and bumpers, and held on-screen buttons. Fixed steps per frame.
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
// the carrier it sits on, and puts the camera back home.
class CamZoom : public Behaviour {
public:
    static constexpr float kNearest = 1.1f;  // zooming in stops this far from the centre
    void awake() override;
    void start() override;
    void update() override;

    void switchCam();
    void zoomIn();
    void zoomOut();
    void moveCarrier(float x, float y);
    void resetCam();

    int cam = 1;
    int Zoom = 0;
    // Held on-screen buttons act on every frame while held.
    bool UP = false, DOWN = false, IN = false, OUT = false;

private:
    Object* cam1 = nullptr;
    Object* cam2 = nullptr;
};

// Prepares the games service when its scene starts and signs the player in a
// second later.
class Leaderzz : public Behaviour {
public:
    void awake() override;
    void start() override;
};

}  // namespace orb
