#pragma once

#include <memory>

#include "board/controller.h"
#include "engine/behaviour.h"

namespace orb::online {
class Link;
}

namespace orb {

// The scene script of a game scene: one mode controller, configured by its
// profile. It owns the game state and runs the start sequence, the frame
// update and the operations called by name.
class ModeController : public Behaviour {
public:
    explicit ModeController(const Profile& profile);
    ~ModeController() override;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    Controller& state() { return *state_; }
    const Profile& profile() const { return profile_; }

    // Values the scene sets on the controller's object before the start.
    struct SceneValues {
        const Clip* soundFile = nullptr;
        const Clip* winSound = nullptr;
        const Clip* loseSound = nullptr;
        const Clip* gameSound = nullptr;
        const Clip* queenSound = nullptr;
        const Clip* killSound = nullptr;
        Object* infoScreen = nullptr;
        Object* winScreen = nullptr;
    };
    void setSceneValues(const SceneValues& v);

private:
    const Profile& profile_;
    std::unique_ptr<Controller> state_;
    std::unique_ptr<online::Link> link_;  // online controllers: the networked object
};

}  // namespace orb
