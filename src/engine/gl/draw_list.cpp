/*
 * Turns a scene into culled, sorted runs of per-instance data, ready to be issued as draw calls.
 * build() first compares a hash of its inputs with the last one and returns early if they match.
 * Otherwise it derives the view planes, places the objects, and gathers those in view together
 * with the occluders among them. Only then does it drop what the occluders hide, since an occluder
 * may come later in the scene than what it covers. The survivors go through batch(), and the
 * glowing ones go through it again for the halo pass. Both passes append to one shared instance
 * array, which is hashed last.
 */
#include "engine/gl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/gl/hash.h"
#include "engine/mesh.h"
#include "engine/raycast.h"
#include "engine/scene.h"

namespace orb::gl {

namespace {

// A column's length is the scale along that axis, so columns of lengths 1, 2 and 3 give 3.
// Bounding spheres use the largest, to be too big rather than too small.
float largestScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Occluder balls use the smallest column length, so that under uneven scale they claim to hide
// less, not more.
float smallestScale(const glm::mat4& m) {
    return std::min({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// The point of triangle abc nearest p (Ericson, Real-Time Collision Detection
// 5.1.5); sound for slivers and for triangles that have collapsed to a line.
glm::vec3 nearestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // The point lies behind a along both edges, so the corner itself is nearest. The tests for b
    // and c work the same way.
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc is the unscaled weight of c; at zero or below, p lies on or beyond edge ab. With a
    // (0,0,0), b (2,0,0), c (0,2,0) and p (1,-1,0), d1 is 2, d3 is -2 and vc is -8, so the result
    // is halfway along ab, at (1,0,0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Inside all three edges, the weights are scaled to sum to one; a takes what b and c leave.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// The radius of the largest ball round the origin inside a closed convex
// mesh that holds the origin: the distance to its nearest point.
float inscribedRadius(const Mesh& mesh) {
    float nearest = std::numeric_limits<float>::max();
    const glm::vec3 origin(0.0f);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 q = nearestOnTriangle(origin, mesh.positions[mesh.indices[t]],
                                              mesh.positions[mesh.indices[t + 1]], mesh.positions[mesh.indices[t + 2]]);
        nearest = std::min(nearest, glm::length(q));
    }
    // Without triangles, nearest would still be the float maximum; zero makes an occluder that
    // hides nothing.
    return mesh.indices.empty() ? 0.0f : nearest;
}

}  // namespace

// A glowing object counts twice, once in each pass. A mesh of 500 triangles with 20 instances in a
// batch adds 10000.
long DrawList::triangles() const {
    long sum = 0;
    for (const auto* list : {&batches_, &haloBatches_})
        for (const Batch& b : *list) sum += static_cast<long>(b.mesh->triangleCount()) * b.count;
    return sum;
}

// Worked out once per mesh pointer, then served from the map. The inscribed radius stays negative
// here, as only occluders need it.
const DrawList::Bounds& DrawList::bounds(const Mesh& mesh) {
    auto [it, added] = bounds_.try_emplace(&mesh);
    Bounds& b = it->second;
    if (!added) return b;
    b.centre = 0.5f * (mesh.boundsMin + mesh.boundsMax);
    // Measured to the vertices, not the box corners: points one unit out along each axis give
    // radius 1, where half the box diagonal would give about 1.73.
    for (const glm::vec3& p : mesh.positions) b.radius = std::max(b.radius, glm::length(p - b.centre));
    return b;
}

// Rebuilds the matrix only when one of the four inputs it is made from differs from the copy kept
// beside it.
const glm::mat4& DrawList::localMatrix(size_t index) {
    const Object& o = *objects_[index];
    Local& l = local_[index];
    if (!l.known || l.position != o.localPosition || l.euler != o.localEuler || l.scale != o.localScale ||
        l.rotation != o.localRotation) {
        l = {true, o.localPosition, o.localEuler, o.localScale, o.localRotation, o.localMatrix()};
    }
    return l.matrix;
}

// World matrices and activity in one pass: a parent is created before its
// children, so it comes first in the scene's list.
void DrawList::placeObjects(const Scene& scene) {
    const auto& objects = scene.objects();
    // The parent links are checked along with the objects, as moving an object to another parent
    // changes the tables without changing the list.
    bool same = objects.size() == objects_.size();
    for (size_t i = 0; same && i < objects.size(); ++i)
        same = objects[i].get() == objects_[i] && objects[i]->parent() == parents_[i];
    if (!same) {
        objects_.clear();
        parents_.clear();
        parentIndex_.clear();
        std::unordered_map<const Object*, int> index;
        for (const auto& o : objects) {
            index.emplace(o.get(), static_cast<int>(objects_.size()));
            objects_.push_back(o.get());
            parents_.push_back(o->parent());
            // A parent not yet indexed gives -1, just like no parent; the placing loop tells the
            // two apart by asking the object again.
            auto p = o->parent() ? index.find(o->parent()) : index.end();
            parentIndex_.push_back(p == index.end() ? -1 : p->second);
        }
        // The cached transforms go by index, and the indices have just been reassigned.
        local_.assign(objects_.size(), Local{});
    }
    world_.resize(objects_.size());
    active_.resize(objects_.size());
    for (size_t i = 0; i < objects_.size(); ++i) {
        const Object& o = *objects_[i];
        const int p = parentIndex_[i];
        if (o.parent() && p < 0) {  // a parent outside the scene's list: the slow way
            active_[i] = o.activeInHierarchy();
            if (active_[i]) world_[i] = o.worldMatrix();
            continue;
        }
        active_[i] = o.activeSelf() && (p < 0 || active_[static_cast<size_t>(p)]);
        // An inactive object's matrix is left stale. Nothing reads it: its children are inactive
        // too, and build() skips it.
        if (active_[i]) world_[i] = p < 0 ? localMatrix(i) : world_[static_cast<size_t>(p)] * localMatrix(i);
    }
}

// Wholly inside the shadow cone an occluder casts from the eye (the view
// space origin), and farther than any point where a sight line enters it.
bool DrawList::hidden(const Item& item) const {
    const float d = glm::length(item.centre);
    // With the eye inside the item's sphere nothing can cover it, and the asin below would get an
    // argument above one.
    if (d <= item.radius) return false;
    for (const Occluder& o : occluders_) {
        const float distance = glm::length(o.centre);
        if (distance <= o.radius) continue;  // the eye is inside it
        // The distance to where a sight line just grazes the ball, the farthest entry point there
        // is. A ball of radius 3 at distance 5 gives 4, so the item's nearest point must be at
        // least 4 away.
        const float tangent = std::sqrt(distance * distance - o.radius * o.radius);
        if (d - item.radius < tangent) continue;
        // Rounding can push the cosine just past one, where acos returns NaN.
        const float cosAngle = std::clamp(glm::dot(item.centre, o.centre) / (d * distance), -1.0f, 1.0f);
        // The item's angle off the axis plus its own angular radius must fit in the occluder's.
        // For that ball, about 36.9 degrees wide from its axis, an item of radius 1 at distance 10
        // takes 5.7, so its centre may be up to about 31.1 off.
        if (std::acos(cosAngle) + std::asin(item.radius / d) <= std::asin(o.radius / distance)) return true;
    }
    return false;
}

// Sorts twice: first to bring each batch together and find its nearest depth, then to order whole
// batches by that depth. Depth is the centre's distance along the view axis, negated because the
// camera looks down negative z.
void DrawList::batch(std::vector<Item>& items, bool halo, std::vector<Batch>& out) {
    // Nearest first: batches by their nearest instance, instances by their nearest point.
    auto nearest = [](const Item& i) { return -i.centre.z; };
    auto byBatch = [&](const Item& a, const Item& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.glows != b.glows) return a.glows < b.glows;
        if (a.figure != b.figure) return a.figure < b.figure;
        return nearest(a) < nearest(b);
    };
    std::sort(items.begin(), items.end(), byBatch);
    for (size_t i = 0; i < items.size();) {
        size_t end = i;
        while (end < items.size() && sameBatch(items[end], items[i])) ++end;
        // The run is sorted by depth, so its first item holds the nearest value for all of it.
        for (size_t k = i; k < end; ++k) items[k].groupNearest = nearest(items[i]);
        i = end;
    }
    // Figures first: they stand in front of the ground, and drawn together
    // they cost one switch of shader program, not one a batch.
    auto ground = [](const Item& i) { return !(i.figure && !i.glows); };
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (ground(a) != ground(b)) return ground(b);
        // One mesh at depths 2 and 9 and another at 5 come out as 2, 9, 5, each batch unbroken.
        // When two batches tie, byBatch keeps their items from interleaving, which would split
        // them into extra draw calls.
        return a.groupNearest != b.groupNearest ? a.groupNearest < b.groupNearest : byBatch(a, b);
    });
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (i == 0 || !sameBatch(items[i - 1], item)) {
            // Order matters: the halo pass overrides everything, and a glowing figure is shaded as
            // glowing.
            const Shading shading = halo          ? Shading::Halo
                                    : item.glows  ? Shading::Glowing
                                    : item.figure ? Shading::Figure
                                                  : Shading::Lit;
            out.push_back({item.mesh, shading, static_cast<int>(instances_.size()), 0});
        }
        ++out.back().count;
        // The inverse transpose keeps normals perpendicular to the surface when the scale is
        // uneven.
        instances_.push_back({item.modelView, glm::inverseTranspose(glm::mat3(item.modelView)), item.color});
    }
}

// Whatever build() reads from the scene must be hashed here as well, or a change to it would leave
// the old list standing.
uint64_t DrawList::inputSignature(const Scene* scene, const MeshLibrary& meshes, glm::ivec2 drawable) {
    Hash hash;
    // Each half goes through 32 bits unsigned first, so a negative height cannot spread its sign
    // bits over the width.
    hash.word(static_cast<uint64_t>(static_cast<uint32_t>(drawable.x)) << 32 | static_cast<uint32_t>(drawable.y));
    hash.word(reinterpret_cast<uintptr_t>(scene));
    hash.word(meshes.additions());
    if (!scene) return hash.value;
    for (const auto& up : scene->objects()) {
        const Object& o = *up;
        hash.word(reinterpret_cast<uintptr_t>(&o));
        // The shift frees the lowest bit for the activity flag.
        hash.word(reinterpret_cast<uintptr_t>(o.parent()) << 1 | (o.activeSelf() ? 1 : 0));
        hash.bytes(&o.localPosition, sizeof o.localPosition);
        hash.bytes(&o.localEuler, sizeof o.localEuler);
        hash.bytes(&o.localScale, sizeof o.localScale);
        if (o.localRotation) hash.bytes(&*o.localRotation, sizeof *o.localRotation);
        // Records which optional parts are present, so that gaining or losing one changes the hash
        // by itself.
        hash.word((o.localRotation ? 1u : 0u) | (o.renderer ? 2u : 0u) | (o.camera ? 4u : 0u));
        if (o.renderer) {
            const Renderer& r = *o.renderer;
            hash.bytes(r.mesh.data(), r.mesh.size());
            hash.word((r.occludes ? 1u : 0u) | (r.material ? 2u : 0u) | (r.figure ? 4u : 0u));
            if (r.material) {
                hash.bytes(r.material->shader.data(), r.material->shader.size());
                hash.bytes(&r.material->color, sizeof r.material->color);
            }
        }
        if (o.camera) hash.bytes(&*o.camera, sizeof *o.camera);
    }
    return hash.value;
}

void DrawList::build(const Scene* scene, const MeshLibrary& meshes, glm::ivec2 drawable) {
    const uint64_t input = inputSignature(scene, meshes, drawable);
    // built_ is needed because input_ starts at zero, which a real hash could equal.
    if (built_ && input == input_) return;
    built_ = true;
    input_ = input;
    instances_.clear();
    batches_.clear();
    haloBatches_.clear();
    items_.clear();
    glowing_.clear();
    occluders_.clear();
    considered_ = culled_ = 0;
    hasCamera_ = false;
    Hash hash;
    hash.word(static_cast<uint64_t>(static_cast<uint32_t>(drawable.x)) << 32 | static_cast<uint32_t>(drawable.y));
    const Object* camera = scene ? scene->activeCamera() : nullptr;
    if (!camera) {
        // With nothing but the backdrop to show, only the drawable size can change the picture.
        signature_ = hash.value;
        return;
    }
    hasCamera_ = true;
    // A drawable of zero height would otherwise divide by zero.
    const float aspect = static_cast<float>(drawable.x) / static_cast<float>(std::max(drawable.y, 1));
    const glm::mat4 view = viewMatrix(*camera);
    projection_ = projectionMatrix(*camera, aspect);
    const glm::mat4& p = projection_;
    // glm stores columns, so a row is gathered across them. A point is in view when each clip
    // coordinate lies between -w and w, and each such limit is a sum or difference of two rows.
    auto row = [&](int r) { return glm::vec4(p[0][r], p[1][r], p[2][r], p[3][r]); };
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = row(3) + row(axis);
        planes_[2 * axis + 1] = row(3) - row(axis);
    }
    // Unit normals make the plane test a true distance, comparable with a sphere's radius.
    for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));

    placeObjects(*scene);
    static const Material kPlain;
    for (size_t i = 0; i < objects_.size(); ++i) {
        const Object& o = *objects_[i];
        if (!active_[i] || !o.renderer || o.renderer->mesh.empty()) continue;
        const Mesh* mesh = meshes.find(o.renderer->mesh);
        if (!mesh || mesh->indices.empty()) continue;
        ++considered_;
        const Material& material = o.renderer->material ? *o.renderer->material : kPlain;
        const glm::mat4 modelView = view * world_[i];
        const Bounds& b = bounds(*mesh);
        // The halo width is added after scaling, being in world units: a mesh radius of 2 at scale
        // 1.5 gives 3.014.
        Item item{mesh,
                  modelView,
                  material.color,
                  material.shader == kShaderGlow,
                  o.renderer->figure,
                  o.renderer->occludes,
                  glm::vec3(modelView * glm::vec4(b.centre, 1.0f)), b.radius * largestScale(modelView) + kHaloWidth,
                  0.0f};
        // Rejected only when wholly behind one plane: with radius 1, a centre 0.5 outside stays
        // and one 1.5 outside goes.
        const bool inView = std::all_of(std::begin(planes_), std::end(planes_), [&](const glm::vec4& plane) {
            return glm::dot(glm::vec3(plane), item.centre) + plane.w >= -item.radius;
        });
        if (!inView) {
            ++culled_;
            continue;
        }
        if (o.renderer->occludes) {
            Bounds& ob = bounds_[mesh];
            if (ob.inscribed < 0.0f) ob.inscribed = inscribedRadius(*mesh);
            // Centred on the mesh's own origin, not on its bounds, because the inscribed ball is
            // measured from there.
            occluders_.push_back({glm::vec3(modelView[3]), ob.inscribed * smallestScale(modelView)});
        }
        items_.push_back(item);
    }
    // Left out: what an occluder hides (an occluder never hides itself).
    std::erase_if(items_, [&](const Item& item) {
        const bool gone = !item.occludes && hidden(item);
        culled_ += gone ? 1 : 0;
        return gone;
    });
    // Copied after culling, so a hidden object leaves no halo behind.
    for (const Item& item : items_)
        if (item.glows) glowing_.push_back(item);

    batch(items_, false, batches_);
    batch(glowing_, true, haloBatches_);

    hash.bytes(&projection_, sizeof projection_);
    for (const auto* list : {&batches_, &haloBatches_}) {
        hash.word(list->size());
        for (const Batch& b : *list) {
            hash.word(reinterpret_cast<uintptr_t>(b.mesh));
            // The batch's first index is left out, as it follows from the counts before it.
            hash.word(static_cast<uint64_t>(b.shading) << 32 | static_cast<uint32_t>(b.count));
        }
    }
    hash.bytes(instances_.data(), instances_.size() * sizeof(Instance));
    signature_ = hash.value;
}

}  // namespace orb::gl
