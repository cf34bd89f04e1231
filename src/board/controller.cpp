/*
 * Builds a game's controller, sizing the computer's marks from the profile, and passes scene
 * lookups and delayed calls on to the engine and the behaviour.
 */
#include "board/controller.h"

#include "board/bookkeeping.h"
#include "engine/engine.h"

namespace orb {

Position::Position(const Profile& p) : profile(p), registry(p) {}

Controller::Controller(const Profile& p, Engine& e, Behaviour& b)
    : profile(p), engine(e), position(p), exchange(p.online()), scene(p, e), behaviour(b) {
    allocateMarks(computer.marks, p);
}

Object* SceneRefs::findObject(const std::string& name) const {
    // Asked for at each call, not kept; null while no scene is loaded.
    Scene* s = engine.scene();
    return s ? s->find(name) : nullptr;
}

void Controller::invoke(const std::string& method, double seconds) const { behaviour.invoke(method, seconds); }

void Controller::cancelInvoke(const std::string& method) const { behaviour.cancelInvoke(method); }

}  // namespace orb
