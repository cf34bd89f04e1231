/*
 * Runs one game by passing lifecycle calls and named operations to functions that work on a shared
 * Controller. Either setSceneValues or awake creates that state, whichever comes first, and start,
 * update and run need it to exist. Operations are reached by name through the bindings made in
 * awake or directly through run, which can also pass integers.
 */
#include "shell/mode_controller.h"

#include "computer/operations.h"
#include "engine/engine.h"
#include "online/link.h"
#include "play/endgame.h"
#include "play/start.h"
#include "play/turn.h"

namespace orb {

namespace {

// The controller's own operations called by name, none with arguments; the
// computer's come from its table.
const std::pair<const char*, void (*)(Controller&)> kOperations[] = {
    {"setTeam", setTeam},
    {"closeShit", [](Controller& c) { closeShit(c.scene); }},
    {"startNewGame", startNewGame},
    {"ShowLeaderboardsUI", ShowLeaderboardsUI},
    {"getScore", getScore},
    {"youwin", getScore},
    {"winscreen", winscreen},
    {"InfobuttonOn", InfobuttonOn},
    {"InfobuttonOff", InfobuttonOff},
    {"gamedisconnect", [](Controller& c) { c.engine.net().shutdown(); }},
};

}  // namespace

ModeController::ModeController(const Profile& profile) : profile_(profile) {}

// Defaulted here because the header only forward-declares online::Link, and unique_ptr needs the
// complete type to delete it.
ModeController::~ModeController() = default;

void ModeController::setSceneValues(const SceneValues& v) {
    if (!state_) state_ = std::make_unique<Controller>(profile_, engine(), *this);
    // Assigns only the SceneValues part of the scene; awake then keeps this state instead of
    // making a new one.
    static_cast<SceneValues&>(state_->scene) = v;
}

void ModeController::awake() {
    if (!state_) state_ = std::make_unique<Controller>(profile_, engine(), *this);
    Controller& c = *state_;
    c.scene.mySound = object().sound.get();
    c.scene.mySound2 = object().sound.get();
    // Operations called by name: delayed calls and the scene's buttons.
    for (const auto& op : kOperations) bind(op.first, [this, fn = op.second] { fn(*state_); });
    // The lambda holds op by reference, so the table must outlive the binding. Operations with
    // arguments are left to run.
    for (const Operation& op : computerOperations(profile_))
        if (op.arity == 0) bind(op.name, [this, &op] { runComputer(op, {}); });
    if (profile_.online()) link_ = std::make_unique<online::Link>(c, object());
}

void ModeController::runComputer(const Operation& op, std::span<const int> args) {
    Computer k(*state_);
    op.run(k, args);
}

std::optional<std::string> ModeController::run(std::string_view name, std::span<const int> args) {
    // These names are searched first, so they win over a computer operation of the same name.
    for (const auto& [opName, fn] : kOperations)
        if (name == opName) {
            if (!args.empty()) return std::string(name) + " takes no arguments";
            fn(*state_);
            return std::nullopt;
        }
    for (const Operation& op : computerOperations(profile_))
        if (name == op.name) {
            // With arity 1 and two arguments, the text ends in "takes 1 argument".
            if (static_cast<int>(args.size()) != op.arity)
                return std::string(name) + " takes " + std::to_string(op.arity) + " argument" +
                       (op.arity == 1 ? "" : "s");
            runComputer(op, args);
            return std::nullopt;
        }
    return "no operation " + std::string(name);
}

void ModeController::start() { startGame(*state_); }

void ModeController::update() { frameUpdate(*state_); }

void ModeController::onDestroy() {
    if (!link_) return;
    // The link must still exist for this call; the reset then makes a repeated onDestroy do
    // nothing.
    link_->controllerDestroyed();
    link_.reset();
}

}  // namespace orb
