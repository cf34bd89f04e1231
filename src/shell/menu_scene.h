#pragma once

#include <string>

#include "shell/starters.h"

namespace orb {

class Engine;
class Scene;
struct Profile;

// The scene the application opens in: the title screen.
inline constexpr const char* kTitleScene = "Title";

// Builds the main menu among the kept objects (once: a second call finds it
// there and builds nothing): its controller, start buttons, link buttons,
// menu panel with its pages and leaderboard panels, exit question, view
// buttons and gamepad cursor.
void buildMenu(Scene& kept, const LinkSettings& links);

// Opens a game asked for on the command line as the menu would have
// launched it, so that it has the menu's Menu button, its panel after the
// end and its way back: the menu is built among the kept objects and
// started, and the game's mode launched with `scene` loaded at once (the
// game's own scene, or for online play its lobby or the game itself).
void launchFromCommandLine(Engine& engine, const Profile& game, const std::string& scene,
                           const LinkSettings& links = LinkSettings::ofBuild());

// Registers the title screen and the two menu scenes ("anus", which the
// title opens, and "StartBall2", which the return from a game opens).
void registerShellScenes(Engine& engine, const LinkSettings& links = LinkSettings::ofBuild());

}  // namespace orb
