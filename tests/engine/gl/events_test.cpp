/*
 * Checks how raw SDL2 events become the game's input. Two parts are plain functions: one turns
 * axis readings into floats, the others turn SDL key and button codes into names. The rest feeds
 * hand-made events to an EventRouter, which writes to a shared Input and Log. Presses and keys are
 * read back after a call to beginFrame, while axis values and the gamepad's presence are read
 * straight after the event. No window is opened; one test attaches a virtual controller.
 */
#include <gtest/gtest.h>

#include "engine/gl/events.h"
#include "engine/input.h"
#include "engine/log.h"

namespace orb::gl {
namespace {

// One raw SDL axis reading and the value the game should see for it.
struct AxisCase {
    int axis;
    int raw;
    float expected;
};

// The dead zone is 0.12 of full travel and the rest is stretched back over the whole range. Raw
// 3000 is about 0.09 and gives 0, while 16384 is about 0.5 and gives (0.5 - 0.12) / 0.88, about
// 0.43. A trigger reading below zero gives 0.
TEST(AxisValue, ScalesToTheGamesRangeWithADeadZone) {
    const AxisCase cases[] = {
        {SDL_CONTROLLER_AXIS_RIGHTX, 0, 0.0f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 3000, 0.0f},   // inside the dead zone
        {SDL_CONTROLLER_AXIS_RIGHTX, -3000, 0.0f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTY, -32768, -1.0f},  // one past -32767 stays in range
        {SDL_CONTROLLER_AXIS_LEFTX, 16384, (0.5f - 0.12f) / 0.88f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, 0.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -100, 0.0f},
    };
    for (const AxisCase& c : cases)
        EXPECT_NEAR(axisValue(c.axis, c.raw), c.expected, 1e-4f) << "axis " << c.axis << " raw " << c.raw;
}

// The first raw value outside the dead zone is 3933, since 0.12 * 32767 is about 3932.04. The
// output there must be just above 0; without the rescaling it would jump straight to 0.12.
TEST(AxisValue, RisesSmoothlyFromTheEdgeOfTheDeadZone) {
    const int edge = static_cast<int>(0.12f * 32767.0f) + 1;
    EXPECT_GT(axisValue(SDL_CONTROLLER_AXIS_LEFTY, edge), 0.0f);
    EXPECT_LT(axisValue(SDL_CONTROLLER_AXIS_LEFTY, edge), 0.01f);
}

TEST(KeyName, IsSdlsNameInLowerCase) {
    EXPECT_EQ(keyName(SDLK_a), "a");
    EXPECT_EQ(keyName(SDLK_q), "q");
    EXPECT_EQ(keyName(SDLK_SPACE), "space");
    EXPECT_EQ(keyName(SDLK_LEFT), "left");
    EXPECT_EQ(keyName(SDLK_ESCAPE), "escape");
}

// The driver refuses key and button names the front end never reports; the
// names it does report must all pass.
TEST(KeyName, EveryReportedNameIsKnownToTheDriver) {
    for (SDL_Keycode k : {SDLK_a, SDLK_z, SDLK_0, SDLK_9, SDLK_PLUS, SDLK_MINUS, SDLK_EQUALS, SDLK_SPACE, SDLK_RETURN,
                          SDLK_ESCAPE, SDLK_TAB, SDLK_BACKSPACE, SDLK_DELETE, SDLK_INSERT, SDLK_HOME, SDLK_END,
                          SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_F1, SDLK_F12}) {
        EXPECT_TRUE(knownKeyName(keyName(k))) << keyName(k);
    }
    // Not every SDL button has a name in the game: padButtonName gives null for the others, and
    // those are passed over.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const char* name = padButtonName(b);
        if (name) {
            EXPECT_TRUE(knownPadButton(name)) << name;
        }
    }
    // Names are matched whole and with their case, so "A" fails although "a" is a key.
    for (const char* typo : {"A", "ww", "spcae", "", "Xbuttona"}) {
        EXPECT_FALSE(knownKeyName(typo)) << typo;
    }
    // A key name such as "a" is no button name, and the capital X counts.
    for (const char* typo : {"xbuttona", "Xbutton", "a", ""}) {
        EXPECT_FALSE(knownPadButton(typo)) << typo;
    }
}

// Feeds made-up events to a router set to two pixels a window point and a drawable of 800 by 600.
// The predicate given to handle claims places with x below 100 for the interface, so a press at
// window x 20, pixel 40, is taken by it.
class Router : public ::testing::Test {
protected:
    Router() {
        router.setPixelScale({2.0f, 2.0f});
        router.setDrawableSize({800.0f, 600.0f});
    }
    void send(const SDL_Event& e) { router.handle(e, [](glm::vec2 p) { return p.x < 100.0f; }); }
    // SDL puts SDL_TOUCH_MOUSEID in which for mouse events it makes out of touches; the default 0
    // stands for an ordinary mouse.
    void mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        send(e);
    }
    // Finger places are fractions of the window from 0 to 1, unlike the mouse's window points.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    void frame() { input.beginFrame(); }

    // The router is built from input and log, so both must be declared before it: members are
    // constructed in the order of declaration.
    Input input;
    Log log;
    EventRouter router{input, log};
};

TEST_F(Router, MouseButtonsReachTheGameInDrawablePixels) {
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50);
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 100, 50);
    frame();
    EXPECT_TRUE(input.pointerWentDown(0));
    EXPECT_TRUE(input.pointerWentDown(1));
    EXPECT_TRUE(input.pointerWentDown(2));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(200.0f, 100.0f));
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 50);
    frame();
    EXPECT_FALSE(input.pointerHeld(0));
    EXPECT_TRUE(input.pointerHeld(1));
}

// The press is withheld but the pointer still moves, to pixel (40, 100).
TEST_F(Router, PressesTheInterfaceTakesDoNotReachTheGame) {
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 50);  // pixel 40: on the interface
    frame();
    EXPECT_FALSE(input.pointerWentDown(0));
    EXPECT_FALSE(input.pointerHeld(0));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(40.0f, 100.0f));
}

// Only presses are held back from the game. Were this release held back too, the button pressed at
// pixel 400 would stay held for good.
TEST_F(Router, AReleaseOverTheInterfaceStillEndsAGamePress) {
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 50);
    frame();
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 50);
    frame();
    EXPECT_FALSE(input.pointerHeld(0));
}

TEST_F(Router, TheFirstFingerActsAsTheLeftButtonAndMouseCopiesOfTouchesAreSkipped) {
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_FALSE(input.pointerWentDown(0));

    finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    frame();
    EXPECT_TRUE(input.pointerWentDown(0));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(400.0f, 150.0f));

    // Finger 7 went down first and stays the pointer until it lifts; neither the press nor the
    // release of finger 8 moves the pointer or ends the hold.
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is ignored
    finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    frame();
    EXPECT_EQ(input.pointerPosition(), glm::vec2(200.0f, 300.0f));
    finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    frame();
    EXPECT_TRUE(input.pointerHeld(0));
    finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    frame();
    EXPECT_FALSE(input.pointerHeld(0));
}

TEST_F(Router, ATouchOnTheInterfaceDoesNotReachTheGame) {
    finger(SDL_FINGERDOWN, 1, 0.05f, 0.5f);  // pixel 40
    frame();
    EXPECT_FALSE(input.pointerWentDown(0));
}

// The interface is told where the pointer is from the events themselves, in
// window points: the mouse's last motion or press, the pointing finger, and
// nowhere once the mouse has left the window.
TEST_F(Router, ThePointersPlaceForTheInterfaceFollowsTheEvents) {
    // Before the first event there is no place at all, rather than a place at the origin.
    EXPECT_FALSE(router.pointerPoints());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 40;
    send(motion);
    EXPECT_EQ(router.pointerPoints(), glm::vec2(30.0f, 40.0f));
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 50);  // taken by the interface: its place counts all the same
    EXPECT_EQ(router.pointerPoints(), glm::vec2(20.0f, 50.0f));
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 200, SDL_TOUCH_MOUSEID);  // SDL's copy of a touch
    EXPECT_EQ(router.pointerPoints(), glm::vec2(20.0f, 50.0f));
    // The fractions give pixel (400, 150), which is halved to the window point (200, 75).
    finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f);  // drawable 800x600 at two pixels a point
    EXPECT_EQ(router.pointerPoints(), glm::vec2(200.0f, 75.0f));
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    send(leave);
    EXPECT_FALSE(router.pointerPoints());
}

TEST_F(Router, KeysArriveByName) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_d;
    send(e);
    frame();
    EXPECT_TRUE(input.keyWentDown("d"));
    // The event is used again with only its type changed, so the release names the same key as the
    // press.
    e.type = SDL_KEYUP;
    send(e);
    frame();
    EXPECT_FALSE(input.keyHeld("d"));
}

TEST_F(Router, ControllerButtonsAndAxesArriveByTheGamesNames) {
    const std::pair<int, const char*> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, "Xbuttona"},     {SDL_CONTROLLER_BUTTON_B, "Xbuttonb"},
        {SDL_CONTROLLER_BUTTON_X, "Xbuttonx"},     {SDL_CONTROLLER_BUTTON_Y, "Xbuttony"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Lbump"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Rbump"},
        {SDL_CONTROLLER_BUTTON_START, "X360_Start"},
    };
    for (auto [button, name] : buttons) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(button);
        send(e);
        frame();
        EXPECT_TRUE(input.padWentDown(name)) << name;
    }
    const std::pair<int, const char*> axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, "LstickHor"},     {SDL_CONTROLLER_AXIS_LEFTY, "LstickVert"},
        {SDL_CONTROLLER_AXIS_RIGHTX, "RstickHor"},    {SDL_CONTROLLER_AXIS_RIGHTY, "RstickVert"},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "TrigL"},   {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "TrigR"},
    };
    // Full travel must read 1 on sticks and triggers alike.
    for (auto [axis, name] : axes) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = 32767;
        send(e);
        EXPECT_FLOAT_EQ(input.axis(name), 1.0f) << name;
    }
}

// The router counts the game controllers it has opened, so the game knows
// whether a gamepad is connected; a virtual one stands in for a real pad.
TEST_F(Router, CountsTheGamepadsItOpened) {
    // The joystick calls below need this subsystem running.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Attaching the device is not enough: the router counts a pad only once it handles the added
    // event.
    EXPECT_FALSE(input.gamepadConnected());
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    e.cdevice.which = index;
    send(e);
    EXPECT_TRUE(input.gamepadConnected());
    EXPECT_TRUE(log.contains("controller connected"));
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // SDL gives which two meanings: a device index when a controller is added, an instance id when
    // it is removed. The id is looked up while the device is still attached.
    e.cdevice.which = SDL_JoystickGetDeviceInstanceID(index);
    send(e);
    EXPECT_FALSE(input.gamepadConnected());
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace orb::gl
