#pragma once

namespace orb {

class Engine;

// Registers the two lobby scenes, "Lobby" (Classic) and "Lobby Infinity",
// which lead to the online game of their rule set.
void registerLobbyScenes(Engine& engine);

}  // namespace orb
