#pragma once

#include "shell/starters.h"

namespace orb {

class Engine;
class Scene;

// The scene the application opens in: the title screen.
inline constexpr const char* kTitleScene = "Title";

// Builds the main menu among the kept objects (once: a second call finds it
// there and builds nothing): its controller, start buttons, link buttons,
// menu panel with its pages and leaderboard panels, exit question, view
// buttons and gamepad cursor.
void buildMenu(Scene& kept, const LinkSettings& links);

// Registers the title screen and the two menu scenes ("anus", which the
// title opens, and "StartBall2", which the return from a game opens).
void registerShellScenes(Engine& engine, const LinkSettings& links = LinkSettings::ofBuild());

}  // namespace orb
