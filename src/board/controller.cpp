#include "board/controller.h"

#include "engine/engine.h"

namespace orb {

namespace {
std::vector<int> ints(size_t n) { return std::vector<int>(n, 0); }
std::vector<std::vector<int>> rows(size_t n) { return std::vector<std::vector<int>>(n); }
}  // namespace

Controller::Controller(const Profile& p, Engine& e, Behaviour& b)
    : profile(p), engine(e), behaviour(b), registry(p) {
    if (p.offline()) {
        // The computer's lists, as long in pass-and-play as against the computer.
        if (p.infinity()) {
            ghostLocked = ninjaLocked = jesterLocked = matadorLocked = ints(4);
            delegateLocked = ints(15);
            genieLocked = ints(16);
            ghostProtected = ints(5);
            ninjaProtected = jesterProtected = matadorProtected = ints(4);
            delegateProtected = ints(15);
            genieProtected = ints(16);
            jesterTried = matadorTried = ints(4);
            ninjaTried = ints(5);
            matadorTriedDirections = ninjaTriedDirections = jesterTriedDirections = rows(5);
            genieTried = ints(15);
            genieTriedDirections = rows(15);
            ghostTried = ints(5);
            ghostTriedDirections = rows(5);
        }
        rookLocked = ints(5);
        bishopLocked = knightLocked = ints(4);
        pawnLocked = ints(15);
        queenLocked = ints(16);
        rookProtected = ints(5);
        bishopProtected = knightProtected = ints(4);
        pawnProtected = ints(15);
        queenProtected = ints(16);
        spunned = ints(30);
        knightTried = ints(4);
        bishopTried = ints(5);
        bishopTriedDirections = rows(5);
        queenTried = ints(15);
        queenTriedDirections = rows(15);
        rookTried = ints(5);
        rookTriedDirections = rows(5);
    }
}

Object* Controller::findObject(const std::string& name) const {
    Scene* s = engine.scene();
    return s ? s->find(name) : nullptr;
}

void Controller::logInfo(const std::string& text) const { engine.log().info(text); }

void Controller::invoke(const std::string& method, double seconds) const { behaviour.invoke(method, seconds); }

void Controller::cancelInvoke(const std::string& method) const { behaviour.cancelInvoke(method); }

}  // namespace orb
