/*
 * Builds two pads of on-screen buttons, and turns them, the keys and the gamepad into moves of the
 * ball and the camera. buildViewButtons creates the buttons and a PadLayout that places them
 * through padPlace. Pressing or releasing a held button runs a named operation bound in
 * BallMover's or CamZoom's awake, which only changes flags through HeldPresses. The next update
 * reads those flags beside the keys, makes the moves and calls acted last, so that a tap shorter
 * than a frame still counts.
 */
#include "shell/view_controls.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "shell/ui_build.h"

namespace orb {

namespace {

// The smallest button, in pixels: about a fingertip.
constexpr float kLeastButton = 36.0f;

// One view button or caption, at its column and row of its pad (row -1: the caption).
struct PadItem {
    Object* object;
    bool camera;  // on the camera's pad, else the ball's
    int col, row;
};

// Puts the view buttons where padPlace says for the window's size, on every
// frame the size has changed.
class PadLayout : public Behaviour {
public:
    explicit PadLayout(std::vector<PadItem> items) : items_(std::move(items)) {}
    void start() override { update(); }
    void update() override {
        const glm::vec2 screen = engine().screenSize();
        // laidOut_ starts at zero, so the first real size is laid out; after that a frame costs
        // one comparison until the window changes.
        if (screen == laidOut_) return;
        laidOut_ = screen;
        const PadPlace p = padPlace(screen);
        for (const PadItem& i : items_) {
            if (!i.object->ui) continue;
            const glm::vec4& pad = i.camera ? p.camera : p.ball;
            // Row -1 puts the caption directly above the pad, at the pad's full width. Other items
            // move by whole steps of button plus gap: at 1920 by 1080 pixels, column 2 of the
            // camera's pad starts at 1617.92 + 2 * (90.72 + 4.16) = 1807.68 pixels.
            i.object->ui->rect = i.row < 0 ? glm::vec4(pad.x, pad.y - p.caption, pad.z, p.caption)
                                           : glm::vec4(pad.x + static_cast<float>(i.col) * (p.button.x + p.gap.x),
                                                       pad.y + static_cast<float>(i.row) * (p.button.y + p.gap.y),
                                                       p.button.x, p.button.y);
        }
    }

private:
    std::vector<PadItem> items_;
    glm::vec2 laidOut_{0.0f};
};

}  // namespace

// Works in pixels and divides by the window's size at the end. For 1920 by 1080 the margin is
// 21.6, the gap 4.16, a button 90.72 by 75.6, and a pad 280.48 by 235.12 with its top at 823.28.
PadPlace padPlace(glm::vec2 screen) {
    // A side of zero counts as one pixel, which keeps the divisions below finite.
    const glm::vec2 size = glm::max(screen, glm::vec2(1.0f));
    const float shorter = std::min(size.x, size.y);
    const float margin = 0.02f * shorter, gap = 0.1f * margin + 2.0f;
    float high = std::max(0.07f * shorter, kLeastButton);
    // Two pads of three buttons and a margin on each side, and as much
    // again as a margin between them.
    const float roomy = (size.x - 3.0f * margin - 4.0f * gap) / 6.0f;
    // At 240 by 400, roomy is about 35.9, less than the 43.2 of 1.2 * high, so the buttons narrow
    // but stay 36 high. The floor of 1 keeps the width positive when margins and gaps use up a
    // tiny window.
    const float wide = std::max(std::min(1.2f * high, roomy), 1.0f);
    high = std::min(high, std::max(wide, kLeastButton));
    const float padW = 3.0f * wide + 2.0f * gap, padH = 3.0f * high + 2.0f * gap;
    const float top = size.y - margin - padH;
    PadPlace p;
    p.ball = glm::vec4(margin, top, padW, padH) / glm::vec4(size, size);
    p.camera = glm::vec4(size.x - margin - padW, top, padW, padH) / glm::vec4(size, size);
    p.button = glm::vec2(wide, high) / size;
    p.gap = glm::vec2(gap) / size;
    p.caption = std::max(0.6f * high, 16.0f) / size.y;
    return p;
}

glm::vec4 padHintRect(glm::vec2 screen, const PadPlace& pads) {
    const glm::vec2 size = glm::max(screen, glm::vec2(1.0f));
    const float line = std::max(0.045f * std::min(size.x, size.y), 22.0f) / size.y;
    // The text is about 14 times as wide as its line is high.
    const float between = pads.camera.x - (pads.ball.x + pads.ball.z) - 2.0f * pads.gap.x;
    // Both sides are in pixels. At 1920 by 1080 the space is 1307.52 and the text needs 14 * 48.6
    // = 680.4, so the line is centred, 874.8 wide; at 240 by 400 the space is slightly negative
    // and the line goes above the captions.
    if (between * size.x >= 14.0f * line * size.y) {
        const float width = std::min(between, 18.0f * line * size.y / size.x);
        // ball.x times the width is the margin in pixels, so the line ends level with the pads'
        // bottom edge.
        return {0.5f * (1.0f - width), 1.0f - pads.ball.x * size.x / size.y - line, width, line};
    }
    return {pads.ball.x, pads.ball.y - pads.caption - line - pads.gap.y, pads.camera.x + pads.camera.z - pads.ball.x,
            line};
}

void buildViewButtons(Scene& scene, Object* parent) {
    Engine& engine = scene.engine();
    struct Pad {
        bool camera;
        const char* object;
        const char* caption;
    };
    const Pad ballPad{false, "ball", "turn"}, cameraPad{true, "camzoom", "camera"};
    // A click, or a pair of press and release actions while held.
    struct Control {
        const Pad& pad;
        const char* name;
        const char* text;
        int col, row;
        const char* click;
        const char* press;
        const char* release;
    };
    // The operation names must match those bound by BallMover::awake (B for press, A for release)
    // and CamZoom::awake (True and False). callOn looks them up only when the action runs, so a
    // mismatch shows as a logged warning then, not while the scene is built.
    const Control controls[] = {
        {ballPad, "spinLeft", "\u21BA", 0, 0, nullptr, "SpinLeftB", "SpinLeftA"},
        {ballPad, "turnUp", "\u25B2", 1, 0, nullptr, "UpB", "UpA"},
        {ballPad, "spinRight", "\u21BB", 2, 0, nullptr, "SpinRightB", "SpinRightA"},
        {ballPad, "turnLeft", "\u25C0", 0, 1, nullptr, "LeftB", "LeftA"},
        {ballPad, "turnRight", "\u25B6", 2, 1, nullptr, "RightB", "RightA"},
        {ballPad, "turnDown", "\u25BC", 1, 2, nullptr, "DownB", "DownA"},
        {cameraPad, "zoomIn", "+", 0, 0, nullptr, "inTrue", "inFalse"},
        {cameraPad, "camUp", "\u2191", 1, 0, nullptr, "upTrue", "upFalse"},
        {cameraPad, "camSwitch", "cam", 2, 0, "switchCam", nullptr, nullptr},
        {cameraPad, "camLeft", "\u2190", 0, 1, nullptr, "leftTrue", "leftFalse"},
        {cameraPad, "resetView", "o", 1, 1, "resetCam", nullptr, nullptr},
        {cameraPad, "camRight", "\u2192", 2, 1, nullptr, "rightTrue", "rightFalse"},
        {cameraPad, "zoomOut", "\u2212", 0, 2, nullptr, "outTrue", "outFalse"},
        {cameraPad, "camDown", "\u2193", 1, 2, nullptr, "downTrue", "downFalse"},
    };
    auto action = [&](const Pad& pad, const char* op) -> ui::Action {
        return op ? ui::callOn(engine, pad.object, op) : ui::Action{};
    };
    // Laid out by PadLayout from its first frame on.
    std::vector<PadItem> items;
    for (const Pad* pad : {&ballPad, &cameraPad})
        items.push_back({&ui::label(scene, std::string(pad->caption) + "Caption", pad->caption, glm::vec4(0.0f),
                                    {0.75f, 0.78f, 0.85f, 1.0f}, 1.0f, parent),
                         pad->camera, 0, -1});
    for (const Control& c : controls)
        items.push_back({&ui::button(scene, c.name, c.text, glm::vec4(0.0f), action(c.pad, c.click),
                                     action(c.pad, c.press), action(c.pad, c.release), parent),
                         c.pad.camera, c.col, c.row});
    scene.addBehaviour<PadLayout>(scene.create("padLayout", parent), std::move(items));
}

// Keeps the flag's address, so the flag must stay in place while an entry is pending; BallMover
// and CamZoom pass their own members.
void HeldPresses::press(bool& flag) {
    flag = true;
    unacted_.push_back(&flag);
    std::erase(releaseAfter_, &flag);  // held again
}

// A release before the next acted() is put off: a press and release between two frames leave the
// flag true for one update, and acted() then clears it. Press, release, press leaves it held,
// since press withdraws the pending release.
void HeldPresses::release(bool& flag) {
    if (std::find(unacted_.begin(), unacted_.end(), &flag) != unacted_.end())
        releaseAfter_.push_back(&flag);
    else
        flag = false;
}

void HeldPresses::acted() {
    for (bool* flag : releaseAfter_) *flag = false;
    unacted_.clear();
    releaseAfter_.clear();
}

void BallMover::awake() {
    const std::pair<const char*, bool BallMover::*> held[] = {
        {"Left", &BallMover::left},   {"Right", &BallMover::right},         {"Up", &BallMover::up},
        {"Down", &BallMover::down},   {"SpinRight", &BallMover::spinright}, {"SpinLeft", &BallMover::spinleft},
    };
    for (const auto& [name, flag] : held) {
        auto f = flag;
        bind(std::string(name) + "B", [this, f] { presses_.press(this->*f); });
        bind(std::string(name) + "A", [this, f] { presses_.release(this->*f); });
    }
    // These make one step at once and are what update calls by name; the B and A operations above
    // only change the held flags.
    bind("Right", [this] { turn(0, kStep, 0); });
    bind("Left", [this] { turn(0, -kStep, 0); });
    bind("Up", [this] { turn(-kStep, 0, 0); });
    bind("Down", [this] { turn(kStep, 0, 0); });
    bind("SpinRight", [this] { turn(0, 0, -kStep); });
    bind("SpinLeft", [this] { turn(0, 0, kStep); });
}

void BallMover::start() {
    left = right = up = down = spinright = spinleft = false;
    presses_.acted();
}

void BallMover::turn(float x, float y, float z) { object().rotateSelf({x, y, z}); }

void BallMover::update() {
    Input& in = engine().input();
    // Of two opposite directions the first tested wins, and a key together with its button gives
    // one step. The gamepad lines below add to this: e with Rbump turns two steps, 10 degrees, in
    // one frame.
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
    if (float v = in.axis("RstickHor")) turn(0, kStep * v, 0);
    if (float v = in.axis("RstickVert")) turn(kStep * v, 0, 0);
    if (float v = in.axis("TrigL")) turn(0, 0, kStep * v);
    if (float v = in.axis("TrigR")) turn(0, 0, -kStep * v);
    if (in.padHeld("Rbump")) call("SpinRight");
    if (in.padHeld("Lbump")) call("SpinLeft");
    presses_.acted();
}

namespace {

// The camera's moves: the on-screen button's held flag and its keys.
struct HeldMove {
    const char* name;  // the press and release actions are name + "True" / "False"
    bool CamZoom::*flag;
    // The first must be set, as update passes it on unchecked; the second may be null.
    const char* keys[2];
    void (CamZoom::*step)();
};
constexpr HeldMove kMoves[] = {
    {"in", &CamZoom::IN, {"=", "keypad +"}, &CamZoom::zoomIn},
    {"out", &CamZoom::OUT, {"-", "keypad -"}, &CamZoom::zoomOut},
    {"right", &CamZoom::RIGHT, {"right", nullptr}, &CamZoom::rightArrow},
    {"left", &CamZoom::LEFT, {"left", nullptr}, &CamZoom::leftArrow},
    {"up", &CamZoom::UP, {"up", nullptr}, &CamZoom::upArrow},
    {"down", &CamZoom::DOWN, {"down", nullptr}, &CamZoom::downArrow},
};

}  // namespace

void CamZoom::awake() {
    const std::pair<const char*, void (CamZoom::*)()> operations[] = {
        {"switchCam", &CamZoom::switchCam}, {"zoomIn", &CamZoom::zoomIn},       {"zoomOut", &CamZoom::zoomOut},
        {"rightArrow", &CamZoom::rightArrow}, {"leftArrow", &CamZoom::leftArrow}, {"upArrow", &CamZoom::upArrow},
        {"downArrow", &CamZoom::downArrow}, {"resetCam", &CamZoom::resetCam},
    };
    for (const auto& [name, fn] : operations) bind(name, [this, f = fn] { (this->*f)(); });
    bind("resetZoom", [this] { Zoom = 0; });
    for (const HeldMove& m : kMoves) {
        bind(std::string(m.name) + "True", [this, f = m.flag] { presses_.press(this->*f); });
        bind(std::string(m.name) + "False", [this, f = m.flag] { presses_.release(this->*f); });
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
    Input& in = engine().input();
    // Zoom is a lock here, not a distance: the button is read as held, so without it the cameras
    // would swap on every frame. The delayed resetZoom opens it again, and a button still held
    // then swaps once more.
    if (Zoom == 0 && in.padHeld("Xbuttony")) {
        Zoom = 1;
        switchCam();
        invoke("resetZoom", 1.0);
    }
    // Keys as the on-screen buttons: the switch and home on the press.
    if (in.keyWentDown("c")) switchCam();
    if (in.keyWentDown("o")) resetCam();
    // Opposite moves both run, unlike in BallMover; left and right cancel out, as both steps use
    // the same clock delta.
    for (const HeldMove& m : kMoves) {
        const bool key = in.keyHeld(m.keys[0]) || (m.keys[1] && in.keyHeld(m.keys[1]));
        if (this->*m.flag || key) (this->*m.step)();
    }
    presses_.acted();
}

void CamZoom::switchCam() {
    // With one camera missing, a switch could turn off the only one there is.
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
    // p / d is the unit direction from the world's origin, so the distance shrinks by delta: from
    // 3 with a delta of 0.02 to 2.98. The limit is tested before the step, so the last one may end
    // slightly inside kNearest.
    if (d > kNearest) cam1->setWorldPosition(p - p / d * static_cast<float>(engine().clock().delta()));
}

void CamZoom::zoomOut() {
    if (!cam1) return;
    glm::vec3 p = cam1->worldPosition();
    float d = glm::length(p);
    // The guard keeps the division away from a zero length; there is no outer limit.
    if (d > 0.1f) cam1->setWorldPosition(p + p / d * static_cast<float>(engine().clock().delta()));
}

void CamZoom::moveCarrier(float x, float y) {
    Object& carrier = object();
    glm::mat4 m = carrier.worldMatrix();
    float t = static_cast<float>(engine().clock().delta());
    // Columns 0 and 1 of the world matrix are the carrier's own x and y axes, so the move follows
    // its orientation and grows with its scale.
    glm::vec3 step = glm::vec3(m[0]) * x * t + glm::vec3(m[1]) * y * t;
    carrier.localPosition += step;
}

void CamZoom::resetCam() {
    if (cam1) cam1->localPosition = {0.0f, 0.0f, 3.0f};
}

}  // namespace orb
