#include "view/scene_refs.h"

#include "engine/engine.h"

namespace orb {

Object* SceneRefs::findObject(const std::string& name) const {
    Scene* s = engine.scene();
    return s ? s->find(name) : nullptr;
}

}  // namespace orb
