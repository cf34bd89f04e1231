#include "engine/gl/renderer.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/log.h"
#include "engine/mesh.h"

namespace orb::gl {

namespace {

// The vertex attribute of a glowing face's frame value.
constexpr GLuint kFrameLocation = 10;

// One instance per drawn object: its model-view and normal matrices and its
// colour come as per-instance attributes. A glowing face's frame value (1
// where its mesh has none) comes per vertex.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModelView;  // locations 2-5
layout(location = 6) in mat3 iNormal;     // locations 6-8
layout(location = 9) in vec4 iColor;
uniform mat4 uProjection;
uniform float uInflate;
out vec3 vPosition;
out vec3 vNormal;
flat out vec4 vColor;
#if SHADING == 1
layout(location = 10) in float aFrame;
out float vFrame;
#endif
void main() {
    vNormal = normalize(iNormal * aNormal);
    vec4 p = iModelView * vec4(aPosition, 1.0);
    p.xyz += vNormal * uInflate;
    vPosition = p.xyz;
    vColor = iColor;
#if SHADING == 1
    vFrame = aFrame;
#endif
    gl_Position = uProjection * p;
}
)";

// Lighting is in view space, so the lights move with the camera: a warm key
// light from above left, a cool fill from the right, a sky/ground ambient and
// a highlight.
// The ground (cells, the ball) has a soft rim as well. Figures (pieces) have
// a line round their outline that sets them apart from ground of their own
// colour: a dark line round light figures, a cool light round dark ones.
// Glowing objects are self-lit in cyan, a hue that neither the board nor the
// yellow and grey move markers use: the colour lifted and mostly replaced,
// brightest at the edges; a glowing cell has a bright frame round it. A
// second pass draws the back of a slightly inflated copy additively, a cyan
// halo fading out round the outline.
// Compiled once per Shading (SHADING is its number), so that each program
// holds only its own branch: a software renderer would otherwise run them all.
const char* kLitFragment = R"(
in vec3 vPosition;
in vec3 vNormal;
flat in vec4 vColor;
out vec4 fragColor;
#if SHADING == 1
in float vFrame;
#endif
const vec3 kKey = normalize(vec3(-0.55, 0.7, 0.45));
const vec3 kFill = normalize(vec3(0.75, -0.2, 0.55));
const vec3 kLit = vec3(0.0, 0.78, 1.0);
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(-vPosition);
    float nv = max(dot(n, v), 0.0);
    float key = max(dot(n, kKey), 0.0);
    vec3 albedo = vColor.rgb;
    float luma = dot(albedo, vec3(0.3, 0.59, 0.11));
    vec3 color;
#if SHADING == 1 || SHADING == 2
    vec3 glow = mix(albedo, vec3(1.0), 0.2) + 0.18 * (1.0 - luma);
#endif
#if SHADING == 2
    color = mix(glow, kLit, 0.8) * 0.9 * pow(nv, 1.2);
#elif SHADING == 1
    float edge = pow(1.0 - nv, 1.6);
    vec3 body = mix(glow, kLit, 0.78);
    color = body * (0.72 + 0.12 * key) + edge * mix(glow, kLit, 0.5);
    // The frame: a bright band just inside the outline.
    color = mix(color, vec3(0.75, 1.0, 1.0), 1.0 - smoothstep(0.17, 0.22, vFrame));
#else
    float fill = max(dot(n, kFill), 0.0);
    vec3 ambient = mix(vec3(0.09, 0.08, 0.08), vec3(0.2, 0.22, 0.26), 0.5 + 0.5 * n.y);
    vec3 diffuse = albedo * (ambient + vec3(1.0, 0.96, 0.9) * 0.85 * key + vec3(0.55, 0.62, 0.78) * 0.4 * fill);
    // Whole powers as products: a software renderer's pow() is an exp and a log.
    float h = max(dot(n, normalize(kKey + v)), 0.0), h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h32 = h8 * h8 * h8 * h8;
    float shine = h32 * h8 * 0.35;
    float r = 1.0 - nv;
#if SHADING == 3
    float light = smoothstep(0.35, 0.65, luma);
    float line = smoothstep(0.4, 0.62, r);
    color = mix(diffuse + vec3(shine), vec3(0.12, 0.13, 0.17), light * line * 0.9);
    color += (1.0 - light) * smoothstep(0.3, 0.9, r) * vec3(0.42, 0.56, 0.8);
#else
    float rim = r * r * r * 0.5;
    color = diffuse + vec3(shine) + rim * mix(vec3(0.5, 0.6, 0.8), albedo, 0.3);
#endif
#endif
    fragColor = vec4(min(color, vec3(1.0)), vColor.a);
}
)";

std::string withShading(Shading shading, const char* source) {
    return "#version 330 core\n#define SHADING " + std::to_string(static_cast<int>(shading)) + "\n" + source;
}

const char* kBackdropVertex = R"(#version 330 core
out float vHeight;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = corner.y * 0.5 + 0.5;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* kBackdropFragment = R"(#version 330 core
in float vHeight;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vec3(0.015, 0.016, 0.024), vec3(0.085, 0.095, 0.13), clamp(vHeight, 0.0, 1.0)), 1.0);
}
)";

// The info log of a shader or program, after a failed compile or link.
template <class GetInt, class GetLog>
std::string infoLog(GLuint id, GetInt getInt, GetLog getLog) {
    GLint length = 0;
    getInt(id, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    getLog(id, length, nullptr, text.data());
    return text;
}

GLuint compile(Log& log, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log.error("shader does not compile: " + infoLog(shader, glGetShaderiv, glGetShaderInfoLog));
    glDeleteShader(shader);
    return 0;
}

GLuint link(Log& log, const char* vertex, const char* fragment) {
    GLuint vs = compile(log, GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(log, GL_FRAGMENT_SHADER, fragment);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            log.error("shader program does not link: " + infoLog(program, glGetProgramiv, glGetProgramInfoLog));
            glDeleteProgram(program);
            program = 0;
        }
    }
    glDeleteShader(vs);  // deleting 0 is a no-op
    glDeleteShader(fs);
    return program;
}

}  // namespace

SceneRenderer::SceneRenderer(Log& log) {
    for (int i = 0; i < kShadings; ++i) {
        const Shading shading = static_cast<Shading>(i);
        Program& p = lit_[static_cast<size_t>(i)];
        p.id = link(log, withShading(shading, kLitVertex).c_str(), withShading(shading, kLitFragment).c_str());
        if (!p.id) continue;
        p.projection = glGetUniformLocation(p.id, "uProjection");
        glUseProgram(p.id);
        glUniform1f(glGetUniformLocation(p.id, "uInflate"), shading == Shading::Halo ? kHaloWidth : 0.0f);
    }
    glUseProgram(0);
    // Meshes without a frame channel read this constant: no frame.
    glVertexAttrib1f(kFrameLocation, 1.0f);
    backdrop_ = link(log, kBackdropVertex, kBackdropFragment);
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instances_);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    glDeleteBuffers(1, &instances_);
    glDeleteVertexArrays(1, &emptyVao_);
    for (const Program& p : lit_) glDeleteProgram(p.id);
    glDeleteProgram(backdrop_);
}

const SceneRenderer::GpuMesh& SceneRenderer::gpuMesh(const Mesh& mesh) {
    auto [it, added] = meshes_.try_emplace(&mesh);
    GpuMesh& gpu = it->second;
    if (!added) return gpu;
    // Interleaved position, normal and, where the mesh has one, frame; a
    // mesh without normals faces +z.
    const bool hasNormals = mesh.normals.size() == mesh.positions.size();
    const bool hasFrame = mesh.frame.size() == mesh.positions.size();
    const size_t floats = hasFrame ? 7 : 6;
    std::vector<float> vertices;
    vertices.reserve(mesh.positions.size() * floats);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3 n = hasNormals ? mesh.normals[i] : glm::vec3(0, 0, 1);
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        if (hasFrame) vertices.push_back(mesh.frame[i]);
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(floats * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    if (hasFrame) {
        glEnableVertexAttribArray(kFrameLocation);
        glVertexAttribPointer(kFrameLocation, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
    }
    // The instance attributes advance once per instance; drawBatches points them at each batch.
    for (GLuint location = 2; location <= 9; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    gpu.count = static_cast<GLsizei>(mesh.indices.size());
    return gpu;
}

void SceneRenderer::drawBatches(const std::vector<Batch>& batches, const glm::mat4& projection) {
    constexpr GLsizei kStride = sizeof(Instance);
    GLuint current = 0;
    for (const Batch& batch : batches) {
        const GpuMesh& gpu = gpuMesh(*batch.mesh);
        glBindVertexArray(gpu.vao);
        // OpenGL 3.3 has no base instance: the attributes start at the batch's first instance.
        const size_t base = static_cast<size_t>(batch.first) * sizeof(Instance);
        auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, kStride,
                                  at(offsetof(Instance, modelView) + column * sizeof(glm::vec4)));
        for (GLuint column = 0; column < 3; ++column)
            glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, kStride,
                                  at(offsetof(Instance, normal) + column * sizeof(glm::vec3)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Instance, color)));
        const Program& program = lit_[static_cast<size_t>(batch.shading)];
        if (program.id != current) {
            glUseProgram(program.id);
            glUniformMatrix4fv(program.projection, 1, GL_FALSE, glm::value_ptr(projection));
            current = program.id;
        }
        glDrawElementsInstanced(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr, batch.count);
    }
}

void SceneRenderer::draw(const DrawList& list, glm::ivec2 drawable) {
    glViewport(0, 0, drawable.x, drawable.y);
    glDepthMask(GL_TRUE);
    if (!ready()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // Every pixel gets the scene or the backdrop: only the depth needs clearing.
    glClear(GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    const bool scene = list.hasCamera() && !list.instances().empty();
    if (scene) {
        const std::vector<Instance>& instances = list.instances();
        const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(Instance));
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        if (bytes > instanceCapacity_) {
            instanceCapacity_ = std::max<GLsizeiptr>(bytes, 2 * instanceCapacity_);
            glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_DYNAMIC_DRAW);
        }
        // The window waits for each frame to finish, so the buffer is free to overwrite.
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());

        // Meshes are seen from outside only: back faces are culled.
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        drawBatches(list.batches(), list.projection());
        glDisable(GL_CULL_FACE);
    }

    // The backdrop after the opaque scene, at the far plane: only where
    // nothing else was drawn.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(backdrop_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);

    if (scene && !list.haloBatches().empty()) {
        // The halos: back faces of the inflated copies, added over what is
        // drawn, the backdrop included.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        drawBatches(list.haloBatches(), list.projection());
        glCullFace(GL_BACK);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace orb::gl
