#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "play/controller.h"
#include "play/endgame.h"
#include "play/fields.h"
#include "shell/game_scene.h"
#include "shell/mode_controller.h"

namespace orb::test {

// A started game scene of one controller, run headless; its games service
// keeps its scores in `scoreFile`, or in memory.
class Game {
public:
    explicit Game(const Profile& profile, uint64_t seed = 1, std::optional<std::filesystem::path> scoreFile = {})
        : engine_(EngineOptions{seed, true, false, std::move(scoreFile)}) {
        registerGameScenes(engine_);
        engine_.loadScene(std::string(profile.sceneName));
        for (Behaviour* b : engine_.scene()->behaviours())
            if (auto* mc = dynamic_cast<ModeController*>(b)) controller_ = mc;
    }

    Engine& engine() { return engine_; }
    Scene& scene() { return *engine_.scene(); }
    Controller& c() { return controller_->state(); }
    ModeController& controller() { return *controller_; }
    Object& object(const std::string& name) {
        Object* o = scene().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

private:
    Engine engine_;
    ModeController* controller_ = nullptr;
};

// Every piece's registry entry, in the order the pieces are declared.
inline std::vector<Entry> entriesOf(const Registry& r) {
    std::vector<Entry> out;
    for (const PieceId& id : r.declared()) out.push_back(*r.at(id));
    return out;
}

// A field of the game as the driver prints it.
inline std::string field(const Controller& c, std::string_view name) { return getField(c, name).value(); }

// The player (white) wins: black's king is gone and the game ends.
inline void win(Controller& c) {
    c.whoami = 1;
    c.position.setAlive(Side::Black, false);
    startNewGame(c);
}

}  // namespace orb::test
