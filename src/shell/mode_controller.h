#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "play/controller.h"

namespace orb::online {
class Link;
}

namespace orb {

// The scene script of a game scene: one mode controller, configured by its
// profile. It owns the game state and runs the start sequence, the frame
// update and the operations called by name.
struct Operation;

class ModeController : public Behaviour {
public:
    explicit ModeController(const Profile& profile);
    ~ModeController() override;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    Controller& state() { return *state_; }

    // Runs an operation of the controller now, by its name, with integer
    // arguments (the computer's take some); an error text when there is no
    // such operation or the arguments do not fit it.
    std::optional<std::string> run(std::string_view name, std::span<const int> args);
    const Profile& profile() const { return profile_; }

    // Values the scene sets on the controller's object before the start.
    using SceneValues = orb::SceneValues;
    void setSceneValues(const SceneValues& v);

private:
    void runComputer(const Operation& op, std::span<const int> args);

    const Profile& profile_;
    std::unique_ptr<Controller> state_;
    std::unique_ptr<online::Link> link_;  // online controllers: the networked object
};

}  // namespace orb
