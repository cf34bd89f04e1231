#pragma once

#include <unordered_map>
#include <vector>

#include <GL/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/color.h"

namespace orb {

class Log;
class MeshLibrary;
class Scene;
struct Mesh;

namespace gl {

// Draws a scene through its active camera: a dark gradient backdrop, then
// every active object whose renderer names a mesh in the library, lit by the
// shader its material names. Needs a current OpenGL 3.3 core context.
class SceneRenderer {
public:
    explicit SceneRenderer(Log& log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False when the shaders did not build (the log says why).
    bool ready() const { return lit_ != 0 && backdrop_ != 0; }
    void draw(const Scene* scene, const MeshLibrary& meshes, glm::ivec2 drawable);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    // One object to draw: its mesh, where it is seen from, its colour.
    struct Item {
        const GpuMesh* mesh;
        glm::mat4 modelView;
        Color color;
    };
    const GpuMesh& gpuMesh(const Mesh& mesh);
    void drawItem(const Item& item, int mode);

    Log& log_;
    GLuint lit_ = 0;
    GLuint backdrop_ = 0;
    GLuint emptyVao_ = 0;  // the backdrop's vertices come from gl_VertexID
    GLint uModelView_ = -1, uProjection_ = -1, uNormal_ = -1, uColor_ = -1, uMode_ = -1, uInflate_ = -1;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;  // uploaded on first use
    std::vector<Item> glowing_;                         // this frame's glowing objects
};

}  // namespace gl
}  // namespace orb
