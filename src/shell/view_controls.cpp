#include "shell/view_controls.h"

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "play/endgame.h"

namespace orb {

void BallMover::awake() {
    const std::pair<const char*, bool BallMover::*> held[] = {
        {"Left", &BallMover::left},   {"Right", &BallMover::right},         {"Up", &BallMover::up},
        {"Down", &BallMover::down},   {"SpinRight", &BallMover::spinright}, {"SpinLeft", &BallMover::spinleft},
    };
    for (const auto& [name, flag] : held) {
        auto f = flag;
        bind(std::string(name) + "B", [this, f] { this->*f = true; });
        bind(std::string(name) + "A", [this, f] { this->*f = false; });
    }
    bind("Right", [this] { turn(0, -kStep, 0); });
    bind("Left", [this] { turn(0, kStep, 0); });
    bind("Up", [this] { turn(-kStep, 0, 0); });
    bind("Down", [this] { turn(kStep, 0, 0); });
    bind("SpinRight", [this] { turn(0, 0, -kStep); });
    bind("SpinLeft", [this] { turn(0, 0, kStep); });
}

void BallMover::start() { left = right = up = down = spinright = spinleft = false; }

void BallMover::turn(float x, float y, float z) { object().rotateSelf({x, y, z}); }

void BallMover::update() {
    Input& in = engine().input();
    if (in.keyHeld("d") || right)
        call("Right");
    else if (in.keyHeld("a") || left)
        call("Left");
    if (in.keyHeld("w") || up)
        call("Up");
    else if (in.keyHeld("s") || down)
        call("Down");
    if (in.keyHeld("e") || spinright)
        call("SpinRight");
    else if (in.keyHeld("q") || spinleft)
        call("SpinLeft");
    if (float v = in.axis("RstickHor")) turn(0, -kStep * v, 0);
    if (float v = in.axis("RstickVert")) turn(kStep * v, 0, 0);
    if (float v = in.axis("TrigL")) turn(0, 0, kStep * v);
    if (float v = in.axis("TrigR")) turn(0, 0, -kStep * v);
    if (in.padHeld("Rbump")) call("SpinRight");
    if (in.padHeld("Lbump")) call("SpinLeft");
}

void CamZoom::awake() {
    bind("switchCam", [this] { switchCam(); });
    bind("resetZoom", [this] { Zoom = 0; });
    bind("zoomIn", [this] { zoomIn(); });
    bind("zoomOut", [this] { zoomOut(); });
    bind("rightArrow", [this] { moveCarrier(1, 0); });
    bind("leftArrow", [this] { moveCarrier(-1, 0); });
    bind("upArrow", [this] { moveCarrier(0, 1); });
    bind("downArrow", [this] { moveCarrier(0, -1); });
    bind("resetCam", [this] { resetCam(); });
    const std::pair<const char*, bool CamZoom::*> held[] = {
        {"up", &CamZoom::UP}, {"down", &CamZoom::DOWN}, {"in", &CamZoom::IN}, {"out", &CamZoom::OUT}};
    for (const auto& [name, flag] : held) {
        auto f = flag;
        bind(std::string(name) + "True", [this, f] { this->*f = true; });
        bind(std::string(name) + "False", [this, f] { this->*f = false; });
    }
}

void CamZoom::start() {
    Zoom = 0;
    engine().app().setCursorVisible(true);
    cam = 1;
    Scene* s = engine().scene();
    cam1 = s->find("regcam");
    cam2 = s->find("biggercam");
    if (cam2) cam2->setActive(false);
}

void CamZoom::update() {
    if (Zoom == 0 && engine().input().padHeld("Xbuttony")) {
        Zoom = 1;
        switchCam();
        invoke("resetZoom", 1.0);
    }
    if (IN) zoomIn();
    if (OUT) zoomOut();
    if (UP) moveCarrier(0, 1);
    if (DOWN) moveCarrier(0, -1);
}

void CamZoom::switchCam() {
    if (!cam1 || !cam2) return;
    if (cam == 1) {
        cam1->setActive(false);
        cam2->setActive(true);
        cam = 2;
    } else if (cam == 2) {
        cam1->setActive(true);
        cam2->setActive(false);
        cam = 1;
    }
}

void CamZoom::zoomIn() {
    if (!cam1) return;
    glm::vec3 p = cam1->worldPosition();
    float d = glm::length(p);
    if (d > kNearest) cam1->setWorldPosition(p - p / d * static_cast<float>(engine().clock().delta()));
}

void CamZoom::zoomOut() {
    if (!cam1) return;
    glm::vec3 p = cam1->worldPosition();
    float d = glm::length(p);
    if (d > 0.1f) cam1->setWorldPosition(p + p / d * static_cast<float>(engine().clock().delta()));
}

void CamZoom::moveCarrier(float x, float y) {
    Object& carrier = object();
    glm::mat4 m = carrier.worldMatrix();
    float t = static_cast<float>(engine().clock().delta());
    glm::vec3 step = glm::vec3(m[0]) * x * t + glm::vec3(m[1]) * y * t;
    carrier.localPosition += step;
}

void CamZoom::resetCam() {
    if (cam1) cam1->localPosition = {0.0f, 0.0f, 3.0f};
}

void Leaderzz::awake() {
    bind("SignIn", [this] { engine().games().signIn([](bool) {}); });
}

void Leaderzz::start() {
    GamesService& g = engine().games();
    for (const auto& [id, title] : boardTitles()) g.registerBoard(id, title);
    g.setDebugLog(true);
    g.initialise();
    g.activate();
    invoke("SignIn", 1.0);
}

}  // namespace orb
