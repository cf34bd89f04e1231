/*
 * Stores meshes under their names, computing each one's bounds as it is added.
 */
#include "engine/mesh.h"

#include <glm/common.hpp>

namespace orb {

void Mesh::computeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = glm::vec3(0.0f);
        return;
    }
    // Starting from a real vertex matters: from zero, a mesh spanning x 2 to 5 would get a minimum
    // of 0.
    boundsMin = boundsMax = positions.front();
    for (const auto& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

const Mesh* MeshLibrary::find(const std::string& name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : it->second.get();
}

const Mesh& MeshLibrary::add(const std::string& name, Mesh mesh) {
    mesh.computeBounds();
    ++additions_;
    auto& slot = meshes_[name];
    // Replacing a name's mesh frees the old one, ending earlier pointers to it.
    slot = std::make_unique<Mesh>(std::move(mesh));
    return *slot;
}

}  // namespace orb
