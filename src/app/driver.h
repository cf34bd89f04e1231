#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <memory>

namespace orb {

class Engine;
namespace gl {
struct DrawnElement;
}
class WhiteComputer;
class ModeController;
class Object;
struct Controller;

// The headless driver: reads commands one a line and prints what they ask for.
class Driver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // The longest `wait` and `frames`: one day of game time.
    static constexpr double kMaxWaitSeconds = 24 * 60 * 60;
    static constexpr long long kMaxFrames = 24 * 60 * 60 * 60;
    // The most game time one frame advances while connected.
    static constexpr double kMaxLiveFrameSeconds = 0.1;

    Driver(Engine& engine, std::ostream& out);
    ~Driver();

    // A window that plays the script: each frame goes through it (drawn and
    // shown), and `shot` saves the frame as a PNG (an error, or nothing).
    struct Window {
        std::function<void(double dt)> frame;
        std::function<std::optional<std::string>(const std::string& file)> shot;
        std::function<std::vector<gl::DrawnElement>()> drawn;
    };
    void setWindow(Window window) { window_ = std::move(window); }
    // Runs every line; the exit status: 0, or 2 when any line failed.
    int run(std::istream& in);
    // Runs one line; false when it failed (the error is printed).
    bool execute(const std::string& line, int lineNo);

    using Args = std::vector<std::string>;
    // What a command handler gets: its arguments, the rest of the line after
    // the command word (for names with spaces), and the running game's state
    // for the commands that need one.
    struct Call {
        const Args& args;
        const std::string& rest;
        Controller* c;
    };
    using Result = std::optional<std::string>;  // an error, or nothing

    // One row per command: its word, how many arguments it takes (max -1: any),
    // the text of an arity error (empty: "takes N arguments"), whether it
    // needs a running game, and its handler.
    struct Command {
        std::string_view name;
        int minArgs, maxArgs;
        std::string_view usage;
        bool needsGame;
        Result (Driver::*run)(const Call&);
    };
    static const std::vector<Command>& commands();

private:
    ModeController* controller();
    // In the loaded scene, else among the kept objects (the menu), or null.
    Object* sceneObject(const std::string& name);
    // One frame, and the game time it advanced. Offline a frame is 1/60 s of
    // game time. While a connection is open, frames follow the clock on the
    // wall instead, so that the other device's messages arrive and the
    // game's once-a-second steps keep their real pace however long a frame takes.
    double step();
    void frames(long long n);
    // Advances game time by that many seconds.
    void advance(double seconds);

    Result start(const Call&);
    Result scene(const Call&);
    Result wait(const Call&);
    Result frameCount(const Call&);
    Result tap(const Call&);
    Result tapxy(const Call&);
    Result press(const Call&);
    Result hold(const Call&);
    Result shot(const Call&);
    // What the interface draws now, a line an element, and the ball's picture.
    Result layout(const Call&);
    // Holds a button down for that many frames, then lets it go over the button.
    Result holdButton(const std::string& name, long long frames);
    Result pad(const Call&);
    Result key(const Call&);
    Result axis(const Call&);
    // Says whether a gamepad is connected, as the front end would.
    Result gamepad(const Call&);
    // Types a text into a shown text field, in place of what it held.
    Result type(const Call&);
    Result object(const Call&);
    Result label(const Call&);
    Result sounds(const Call&);
    Result log(const Call&);
    Result pending(const Call&);
    // A lobby command: `act` on the lobby of the loaded scene; what the lobby refuses is an error.
    template <class Act>
    Result throughLobby(const char* command, Act act);
    Result host(const Call&);
    Result join(const Call&);
    Result fields(const Call&);
    Result until(const Call&);
    Result state(const Call&);
    Result census(const Call&);
    Result get(const Call&);
    Result set(const Call&);
    Result check(const Call&);
    Result lit(const Call&);
    Result place(const Call&);
    Result take(const Call&);
    Result clear(const Call&);
    Result random(const Call&);
    Result callOperation(const Call&);
    Result computer(const Call&);

    // Down for a frame, then up for a frame.
    template <class Set>
    void pressAndRelease(Set set);

    Engine& engine_;
    std::ostream& out_;
    Window window_;
    // The computer playing white (`computer white`), for the game (the
    // loaded scene's serial) it was made for.
    std::unique_ptr<WhiteComputer> white_;
    uint64_t whiteFor_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastLive_;  // the last frame while connected
};

}  // namespace orb
