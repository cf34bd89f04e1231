/*
 * Builds one game's state from its profile and hands delayed calls on to the scene script.
 */
#include "play/controller.h"

#include "engine/behaviour.h"
#include "play/bookkeeping.h"

namespace orb {

// Profile, engine and behaviour are held by reference, so they must outlive the controller.
Controller::Controller(const Profile& p, Engine& e, Behaviour& b)
    : profile(p), engine(e), position(p), probes(p), exchange(p.online()), scene(p, e), behaviour(b) {
    // Must come before initTriedDirections, which fills only rows that already exist.
    allocateMarks(computer.marks, p);
}

void Controller::invoke(const std::string& method, double seconds) const { behaviour.invoke(method, seconds); }

void Controller::cancelInvoke(const std::string& method) const { behaviour.cancelInvoke(method); }

}  // namespace orb
