#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include <GL/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/gl/draw_list.h"

namespace orb {

class Log;
struct Mesh;

namespace gl {

// Draws a frame's draw list: the scene's batches, each one instanced draw
// call, lit by the shader their material names, then a dark gradient
// backdrop wherever nothing was drawn, then the halos of the glowing ones
// added over both. Needs a current OpenGL 3.3 core context.
class SceneRenderer {
public:
    explicit SceneRenderer(Log& log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False when the shaders did not build (the log says why).
    bool ready() const {
        for (const Program& p : lit_)
            if (!p.id) return false;
        return backdrop_ != 0;
    }
    // Draws into the bound framebuffer, which is cleared first.
    void draw(const DrawList& list, glm::ivec2 drawable);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
    };
    // The lit program of one Shading.
    struct Program {
        GLuint id = 0;
        GLint projection = -1;
    };
    const GpuMesh& gpuMesh(const Mesh& mesh);
    void drawBatches(const std::vector<Batch>& batches, const glm::mat4& projection);

    std::array<Program, kShadings> lit_;  // by Shading
    GLuint backdrop_ = 0;
    GLuint emptyVao_ = 0;   // the backdrop's vertices come from gl_VertexID
    GLuint instances_ = 0;  // this frame's instances
    GLsizeiptr instanceCapacity_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;  // uploaded on first use
};

}  // namespace gl
}  // namespace orb
