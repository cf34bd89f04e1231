#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace orb {

class Engine;
namespace gl {
struct DrawnElement;
}

// The smallest window the game takes, asked for or resized to: the least in
// which every screen has room for all it shows, its text no smaller than
// the interface's floor (a phone's width, and 480 points high).
inline constexpr glm::ivec2 kSmallestWindow{400, 480};

struct WindowOptions {
    // The window's size in screen points (--size); none chooses one that
    // fits the display's usable area.
    std::optional<glm::ivec2> size;
    std::string title = "orbchess";
    // Save a PNG of the window at the last frame, then exit. Such a run draws
    // every frame, so that its frames can be measured.
    std::optional<std::string> screenshot;
    // Run this many frames, then exit (a screenshot run: 90 when not given).
    std::optional<int> frames;
    // Print one line of frame figures (see FrameStats) when the window closes.
    bool stats = false;
    // When the program began (main sets it first thing): the first frame is
    // timed from here. Not the kernel's start of the process, which a shell
    // that execs the game (./play after its build) started long before.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    // Samples per pixel of the scene; none chooses: 4, or 0 on a software
    // OpenGL (Mesa's llvmpipe), where multisampling costs more than the frame.
    std::optional<int> multisample;
};

// What a script played in the window gets: one frame of fixed length, drawn
// and shown; the current frame saved as a PNG (an error, or nothing); and
// what the interface draws now, element by element.
struct WindowControl {
    std::function<void(double dt)> frame;
    std::function<std::optional<std::string>(const std::string& file)> shot;
    std::function<std::vector<gl::DrawnElement>()> drawn;
};
// Plays a script through the window; returns the exit status.
using ScriptPlayer = std::function<int(const WindowControl&)>;

// Opens the game window (SDL2 + OpenGL 3.3 core + Dear ImGui) and runs frames
// until the player quits, or, given a player, lets it run the frames. Returns
// the process exit status.
//
// The loop runs the game's update every iteration and draws only when the
// picture would change: when the scene's draw list or the interface's draw
// data differ from what is on screen, or the window was uncovered or resized.
// Iterations that draw run at the display's refresh (60 a second when it is
// unknown), the others at 60 a second at most. After each swap it waits for
// the GPU to finish, so no more than one frame is ever queued. A script's
// frames are all drawn and shown.
int runWindow(Engine& engine, const WindowOptions& options, const ScriptPlayer& play = {});

}  // namespace orb
