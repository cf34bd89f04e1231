#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orb {

class Engine;

struct WindowOptions {
    int width = 1280;
    int height = 800;
    std::string title = "orbchess";
    // Save a PNG of the window after this many frames, then exit.
    std::optional<std::string> screenshot;
    int screenshotFrames = 90;
};

// What a script played in the window gets: one frame of fixed length, drawn
// and shown; and the current frame saved as a PNG (an error, or nothing).
struct WindowControl {
    std::function<void(double dt)> frame;
    std::function<std::optional<std::string>(const std::string& file)> shot;
};
// Plays a script through the window; returns the exit status.
using ScriptPlayer = std::function<int(const WindowControl&)>;

// Opens the game window (SDL2 + OpenGL 3.3 core + Dear ImGui) and runs frames
// until the player quits, or, given a player, lets it run the frames. Returns
// the process exit status.
int runWindow(Engine& engine, const WindowOptions& options, const ScriptPlayer& play = {});

}  // namespace orb
