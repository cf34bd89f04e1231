#pragma once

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
    // Print one line of frame figures (see FrameStats) when the window closes.
    bool stats = false;
};

// Opens the game window (SDL2 + OpenGL 3.3 core + Dear ImGui) and runs frames
// until the player quits. Returns the process exit status.
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace orb
