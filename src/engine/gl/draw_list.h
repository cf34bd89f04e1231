#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/color.h"

namespace orb {

class MeshLibrary;
class Object;
class Scene;
struct Mesh;

namespace gl {

// How far (world units) the halo of a glowing object reaches past its surface.
inline constexpr float kHaloWidth = 0.014f;

// One drawn object as the lit shader reads it, one per instance.
struct Instance {
    glm::mat4 modelView;
    glm::mat3 normal;  // the inverse transpose of modelView's upper 3x3
    Color color;
};

// How the lit shader shades a batch: the ground, a glowing object, a glowing
// object's halo, a figure standing on the ground.
enum class Shading { Lit = 0, Glowing = 1, Halo = 2, Figure = 3 };
inline constexpr int kShadings = 4;

// Instances [first, first + count) of the list all draw one mesh, shaded
// one way: one draw call.
struct Batch {
    const Mesh* mesh;
    Shading shading;
    int first;
    int count;
};

// What one frame of a scene shows through its active camera, worked out on
// the CPU alone: the objects left after culling, as batches of instances.
//
// An object is left out when its bounds (a sphere round its mesh, widened by
// the halo) lie outside the camera's view, or wholly behind an occluder: an
// object whose renderer says `occludes`, a closed convex mesh round its own
// origin, itself drawn. Batches are drawn nearest first, and the instances of
// a batch too, so that the depth test spares the farther pixels their shading;
// figures come before the rest, as they stand in front of it. The picture does
// not depend on the order, as every pass but the additive halos is opaque.
//
// Builds reuse their storage: a scene of steady size allocates nothing per
// frame. A build first hashes what it would read (each object's activity,
// transform, renderer and camera, the drawable size); when that is as last
// time, the list stands, for a fraction of the cost of building it again.
class DrawList {
public:
    void build(const Scene* scene, const MeshLibrary& meshes, glm::ivec2 drawable);

    // False when there is no scene or no active camera: only the backdrop shows.
    bool hasCamera() const { return hasCamera_; }
    const glm::mat4& projection() const { return projection_; }
    // The main pass's batches, then the halo pass's (glowing objects again).
    const std::vector<Instance>& instances() const { return instances_; }
    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<Batch>& haloBatches() const { return haloBatches_; }

    // Equal signatures mean the same picture: a hash of the camera, the
    // drawable size and every instance of every batch, in order.
    uint64_t signature() const { return signature_; }

    // Objects with a mesh that were considered, and of those the ones culled.
    int considered() const { return considered_; }
    int culled() const { return culled_; }
    // Triangles the two passes send, and their draw calls (the backdrop not counted).
    long triangles() const;
    int drawCalls() const { return static_cast<int>(batches_.size() + haloBatches_.size()); }

private:
    struct Bounds {
        glm::vec3 centre{0.0f};  // mesh space
        float radius = 0.0f;
        float inscribed = -1.0f;  // the largest ball round the origin inside the mesh; < 0 until needed
    };
    // An item of this frame before batching.
    struct Item {
        const Mesh* mesh;
        glm::mat4 modelView;
        Color color;
        bool glows;
        bool figure;
        bool occludes;
        glm::vec3 centre;  // of the bounds, in view space
        float radius;
        float groupNearest;  // the nearest point of any item of its batch, while batching
    };
    struct Occluder {
        glm::vec3 centre;  // view space
        float radius;
    };
    static uint64_t inputSignature(const Scene* scene, const MeshLibrary& meshes, glm::ivec2 drawable);
    const Bounds& bounds(const Mesh& mesh);
    void placeObjects(const Scene& scene);
    bool hidden(const Item& item) const;
    void batch(std::vector<Item>& items, bool halo, std::vector<Batch>& out);
    static bool sameBatch(const Item& a, const Item& b) {
        return a.mesh == b.mesh && a.glows == b.glows && a.figure == b.figure;
    }

    bool hasCamera_ = false;
    glm::mat4 projection_{1.0f};
    glm::vec4 planes_[6];  // the view volume in view space, normals pointing in
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<Batch> haloBatches_;
    uint64_t signature_ = 0;
    // A hash of everything build() reads: while it holds, the list stands as built.
    bool built_ = false;
    uint64_t input_ = 0;
    int considered_ = 0;
    int culled_ = 0;

    // Per-frame scratch, kept for its storage.
    std::vector<Item> items_;
    std::vector<Item> glowing_;
    std::vector<Occluder> occluders_;
    // The scene's objects as last seen, each with its parent's index (-1 for none),
    // and this frame's world matrices and activity.
    std::vector<const Object*> objects_;
    std::vector<const Object*> parents_;
    std::vector<int> parentIndex_;
    std::vector<glm::mat4> world_;
    std::vector<char> active_;
    // Each object's local transform as last seen and its matrix: most do not
    // move from frame to frame, and the matrix costs three rotations.
    struct Local {
        bool known = false;
        glm::vec3 position, euler, scale;
        std::optional<glm::quat> rotation;
        glm::mat4 matrix;
    };
    std::vector<Local> local_;
    const glm::mat4& localMatrix(size_t index);
    std::unordered_map<const Mesh*, Bounds> bounds_;
};

}  // namespace gl
}  // namespace orb
