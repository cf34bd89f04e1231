#include "shell/mode_controller.h"

#include "board/setup.h"
#include "computer/operations.h"
#include "engine/engine.h"
#include "online/link.h"
#include "play/bookkeeping.h"
#include "play/endgame.h"
#include "play/move_check.h"
#include "play/promotion.h"
#include "play/turn.h"
#include "view/colouring.h"
#include "view/highlight.h"
#include "view/looks.h"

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

ModeController::~ModeController() = default;

void ModeController::setSceneValues(const SceneValues& v) {
    if (!state_) state_ = std::make_unique<Controller>(profile_, engine(), *this);
    static_cast<SceneValues&>(state_->scene) = v;
}

void ModeController::awake() {
    if (!state_) state_ = std::make_unique<Controller>(profile_, engine(), *this);
    Controller& c = *state_;
    c.scene.mySound = object().sound.get();
    c.scene.mySound2 = object().sound.get();
    // Operations called by name: delayed calls and the scene's buttons.
    for (const auto& op : kOperations) bind(op.first, [this, fn = op.second] { fn(*state_); });
    for (const Operation& op : computerOperations(profile_))
        if (op.arity == 0) bind(op.name, [this, &op] { runComputer(op, {}); });
    if (profile_.online()) link_ = std::make_unique<online::Link>(c, object());
}

void ModeController::runComputer(const Operation& op, std::span<const int> args) {
    Computer k(*state_);
    op.run(k, args);
}

std::optional<std::string> ModeController::run(std::string_view name, std::span<const int> args) {
    for (const auto& [opName, fn] : kOperations)
        if (name == opName) {
            if (!args.empty()) return std::string(name) + " takes no arguments";
            fn(*state_);
            return std::nullopt;
        }
    for (const Operation& op : computerOperations(profile_))
        if (name == op.name) {
            if (static_cast<int>(args.size()) != op.arity)
                return std::string(name) + " takes " + std::to_string(op.arity) + " argument" +
                       (op.arity == 1 ? "" : "s");
            runComputer(op, args);
            return std::nullopt;
        }
    return "no operation " + std::string(name);
}

void ModeController::start() {
    Controller& c = *state_;
    const bool online = profile_.online();

    // Steps 1-4, independent of one another.
    if (profile_.offline()) {
        initTriedDirections(c.computer);
        resetTriedDirections(c.computer);
    }
    c.whoami = 1;
    c.move.turncolor = Side::White;
    c.teamset = 0;
    c.scene.volume = 0.3f;
    c.velmar = 0;
    c.probes.gothigh = 0;
    c.probes.toohigh = 0;
    if (online) {
        c.exchange.TIME_minutes = 12;
        c.exchange.TIME_seconds = 1;
        c.exchange.MoonTurn = 0;
        c.exchange.setSynced(c.position.thisturn, 1, sync::thisturn);
        c.exchange.setSynced(c.exchange.WorldTurn, 0, sync::WorldTurn);
        // The sides are drawn on every device; only the host's broadcast sends them.
        c.exchange.spun = engine().random().rangeInclusive(1, 2);
        if (c.exchange.rpcOppon) c.exchange.rpcOppon(c.exchange.spun);
    } else {
        c.position.thisturn = 1;
    }
    c.scene.gameover3 = c.scene.findObject("WIN");
    c.scene.gameover2 = c.scene.findObject("LOSE");
    c.scene.go = c.scene.findObject("GO");
    c.scene.stop = c.scene.findObject("STOP");
    c.scene.slow = c.scene.findObject("SLOW");
    c.scene.YOUWHITE = c.scene.findObject("youWhite");
    c.scene.YOUBLACK = c.scene.findObject("youBlack");
    c.scene.whosturn = c.scene.findObject("whosturn");

    // Steps 5-18, in order.
    maketeam(c.position);
    resetRanged(c.probes, c.profile);
    setBoneRotations(c.position);
    noSelection(c.move);
    startingBoneRotations(c.scene, c.position);
    c.move.isValid = false;
    recordGrid(c.position, c.engine.log());
    if (c.scene.mySound && c.scene.gameSound) c.scene.mySound->playOneShot(*c.scene.gameSound, c.scene.volume);
    c.exchange.setSynced(c.exchange.killed, 0, sync::killed);
    c.probes.highLightMarker2 = c.probes.highLightMarker3 = c.probes.highLightMarker4 = c.probes.highLightMarker5 =
        ball::Cell{0, 0};
    invoke("setTeam", 1.0);
    setPromotePieces(c.scene);
    setColors(c.scene);
    if (profile_.offline()) resetTried(c.computer);
    invoke("closeShit", 1.0);
}

void ModeController::update() { frameUpdate(*state_); }

void ModeController::onDestroy() {
    if (!link_) return;
    link_->controllerDestroyed();
    link_.reset();
}

}  // namespace orb
