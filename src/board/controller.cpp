#include "board/controller.h"

#include "board/bookkeeping.h"
#include "engine/engine.h"

namespace orb {

Controller::Controller(const Profile& p, Engine& e, Behaviour& b)
    : profile(p), engine(e), behaviour(b), registry(p) {
    allocateMarks(marks, p);
}

Object* Controller::findObject(const std::string& name) const {
    Scene* s = engine.scene();
    return s ? s->find(name) : nullptr;
}

void Controller::logInfo(const std::string& text) const { engine.log().info(text); }

void Controller::invoke(const std::string& method, double seconds) const { behaviour.invoke(method, seconds); }

void Controller::cancelInvoke(const std::string& method) const { behaviour.cancelInvoke(method); }

}  // namespace orb
