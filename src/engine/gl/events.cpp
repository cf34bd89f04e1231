/*
 * Translates SDL events into calls on Input. handle() switches on the event type; mouse buttons
 * and the pointing finger meet in pointerButton(), while keys and controllers are first mapped to
 * names. Two pointer spaces run side by side: Input receives drawable pixels, and points_ keeps
 * window points, with scale_ converting between them. The scale and drawable size therefore have
 * to be current before pointer events are handled. Opened controllers stay in pads_, keyed by
 * instance id, until they are removed or the router is destroyed.
 */
#include "engine/gl/events.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/input.h"
#include "engine/log.h"

namespace orb::gl {

namespace {
// A fraction of full travel: raw 3932 is 0.119999 and reads as 0, while 3933 is just outside.
constexpr float kDeadZone = 0.12f;
}

// A null result makes handle() drop the event. The removal branch walks the same mapping, so a
// button added here is also released when its controller goes.
const char* padButtonName(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return "Xbuttona";
        case SDL_CONTROLLER_BUTTON_B: return "Xbuttonb";
        case SDL_CONTROLLER_BUTTON_X: return "Xbuttonx";
        case SDL_CONTROLLER_BUTTON_Y: return "Xbuttony";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Rbump";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Lbump";
        case SDL_CONTROLLER_BUTTON_START: return "X360_Start";
        default: return nullptr;
    }
}

const char* padAxisName(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return "LstickHor";
        case SDL_CONTROLLER_AXIS_LEFTY: return "LstickVert";
        case SDL_CONTROLLER_AXIS_RIGHTX: return "RstickHor";
        case SDL_CONTROLLER_AXIS_RIGHTY: return "RstickVert";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "TrigL";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "TrigR";
        default: return nullptr;
    }
}

// A stick at raw 16384 is about 0.5 and becomes (0.5 - 0.12) / 0.88, about 0.43; at -16384 it
// gives -0.43, but a trigger gives 0.
float axisValue(int sdlAxis, int raw) {
    const bool trigger = sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // The raw range is lopsided: -32768 / 32767 falls slightly below -1, so it is clamped.
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, trigger ? 0.0f : -1.0f, 1.0f);
    float magnitude = std::fabs(v);
    if (magnitude < kDeadZone) return 0.0f;
    // Rescaled so the value rises from 0 at the edge of the dead zone.
    return std::copysign((magnitude - kDeadZone) / (1.0f - kDeadZone), v);
}

std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of non-ASCII key names can be.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

EventRouter::EventRouter(Input& input, Log& log) : input_(input), log_(log) {}

EventRouter::~EventRouter() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void EventRouter::pointerButton(int button, bool down, glm::vec2 pixel, const UiWantsPointer& uiWantsPointer) {
    // The position goes first, so Input has the new place when the button changes. It is updated
    // even for a press the user interface takes.
    input_.setPointerPosition(pixel);
    // Releases always go through, so a press the game saw is never left held.
    if (down && uiWantsPointer && uiWantsPointer(pixel)) return;
    input_.setPointerButton(button, down);
}

void EventRouter::handle(const SDL_Event& e, const UiWantsPointer& uiWantsPointer) {
    // A mouse event's point, kept as the pointer's place and given in drawable pixels.
    auto mousePixel = [&](int x, int y) {
        // At a scale of 2, point (100, 50) is stored as it is and returned as pixel (200, 100).
        points_ = glm::vec2(static_cast<float>(x), static_cast<float>(y));
        return *points_ * scale_;
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // Touches arrive as finger events; SDL's mouse copies of them are skipped.
            if (e.motion.which != SDL_TOUCH_MOUSEID) input_.setPointerPosition(mousePixel(e.motion.x, e.motion.y));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) points_.reset();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The finger events already report this touch; letting the copy through would press
            // twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Other buttons map to -1 and are ignored entirely, their position included.
            int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
            if (button >= 0)
                pointerButton(button, e.type == SDL_MOUSEBUTTONDOWN, mousePixel(e.button.x, e.button.y),
                              uiWantsPointer);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Touch coordinates are fractions: (0.5, 0.25) on a 1920x1080 drawable is pixel (960,
            // 270).
            const glm::vec2 pixel = glm::vec2(e.tfinger.x, e.tfinger.y) * drawable_;
            // The finger is claimed only on a press and only while none is held. A second finger
            // that stays down after the first lifts does not take over; it must touch again.
            if (e.type == SDL_FINGERDOWN && !finger_) finger_ = e.tfinger.fingerId;
            if (!finger_ || *finger_ != e.tfinger.fingerId) break;  // only the first finger points
            // Back to window points, to match what the mouse stores; this needs a nonzero scale.
            points_ = pixel / scale_;
            if (e.type == SDL_FINGERMOTION) {
                input_.setPointerPosition(pixel);
            } else {
                pointerButton(0, e.type == SDL_FINGERDOWN, pixel, uiWantsPointer);
                // Given up only after the release has been reported, so the next finger to touch
                // can point. points_ keeps the last place.
                if (e.type == SDL_FINGERUP) finger_.reset();
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            input_.setKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but for a removed one it is an
            // instance id. The map is keyed by the instance id so that removal can find the entry.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                const char* name = SDL_GameControllerName(pad);
                log_.info(std::string("controller connected: ") + (name ? name : "?"));
                input_.setGamepads(static_cast<int>(pads_.size()));
            } else {
                log_.warn(std::string("cannot open a game controller: ") + SDL_GetError());
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // An id that was never opened successfully is not in the map and changes nothing.
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                input_.setGamepads(static_cast<int>(pads_.size()));
                // Nothing stays held or deflected from a controller that is gone.
                for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
                    if (const char* name = padButtonName(b)) input_.setPadButton(name, false);
                for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
                    if (const char* name = padAxisName(a)) input_.setAxis(name, 0.0f);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The sender's id is not consulted: all controllers report under the same names.
            if (const char* name = padButtonName(e.cbutton.button))
                input_.setPadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (const char* name = padAxisName(e.caxis.axis))
                input_.setAxis(name, axisValue(e.caxis.axis, e.caxis.value));
            break;
        default:
            break;
    }
}

}  // namespace orb::gl
