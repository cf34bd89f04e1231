/*
 * Finds objects by name in the scene the engine holds at the call, so after a scene change the
 * stored pointers need findStartObjects run again.
 */
#include "view/scene_refs.h"

#include "engine/engine.h"

namespace orb {

Object* SceneRefs::findObject(const std::string& name) const {
    Scene* s = engine.scene();
    return s ? s->find(name) : nullptr;
}

void SceneRefs::findStartObjects() {
    gameover3 = findObject("WIN");
    gameover2 = findObject("LOSE");
    go = findObject("GO");
    stop = findObject("STOP");
    slow = findObject("SLOW");
    YOUWHITE = findObject("youWhite");
    YOUBLACK = findObject("youBlack");
    whosturn = findObject("whosturn");
}

}  // namespace orb
