#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

namespace orb {

// A triangle mesh in its object's local space. Renderers draw it; mesh
// colliders cast rays against the same triangles.
struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<uint32_t> indices;  // three per triangle
    // Optional, one per vertex: for a face that glows with a frame (a board
    // cell), 0 on the face's outline rising to 1 inside it. Empty: no frame.
    std::vector<float> frame;

    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    void computeBounds();
    size_t triangleCount() const { return indices.size() / 3; }
};

// Meshes by name, shared by every object that names them.
class MeshLibrary {
public:
    const Mesh* find(const std::string& name) const;
    const Mesh& add(const std::string& name, Mesh mesh);
    bool contains(const std::string& name) const { return meshes_.count(name) != 0; }
    // How many meshes were ever added: a change means a name may name another mesh.
    uint64_t additions() const { return additions_; }

private:
    std::unordered_map<std::string, std::unique_ptr<Mesh>> meshes_;
    uint64_t additions_ = 0;
};

}  // namespace orb
