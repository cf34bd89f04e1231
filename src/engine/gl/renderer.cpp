#include "engine/gl/renderer.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/raycast.h"
#include "engine/scene.h"

namespace orb::gl {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelView;
uniform mat4 uProjection;
uniform mat3 uNormal;
out vec3 vPosition;
out vec3 vNormal;
void main() {
    vec4 p = uModelView * vec4(aPosition, 1.0);
    vPosition = p.xyz;
    vNormal = uNormal * aNormal;
    gl_Position = uProjection * p;
}
)";

// Lighting is in view space, so the lights move with the camera: a warm key
// light from above left, a cool fill from the right, a sky/ground ambient, a
// highlight and a rim that outlines dark shapes on dark ground. The glow mode
// is self-lit: the colour brightened and lifted, with a fresnel halo, so even
// a black object glows.
const char* kLitFragment = R"(#version 330 core
in vec3 vPosition;
in vec3 vNormal;
uniform vec4 uColor;
uniform int uGlow;
out vec4 fragColor;
const vec3 kKey = normalize(vec3(-0.55, 0.7, 0.45));
const vec3 kFill = normalize(vec3(0.75, -0.2, 0.55));
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(-vPosition);
    float nv = max(dot(n, v), 0.0);
    float key = max(dot(n, kKey), 0.0);
    float fill = max(dot(n, kFill), 0.0);
    vec3 albedo = uColor.rgb;
    vec3 color;
    if (uGlow != 0) {
        vec3 base = max(albedo, vec3(0.2));
        float edge = pow(1.0 - nv, 2.0);
        color = base * (1.1 + 0.3 * key) + vec3(0.12) + edge * (vec3(0.45) + 0.6 * base);
    } else {
        vec3 ambient = mix(vec3(0.09, 0.08, 0.08), vec3(0.2, 0.22, 0.26), 0.5 + 0.5 * n.y);
        vec3 diffuse = albedo * (ambient + vec3(1.0, 0.96, 0.9) * 0.85 * key + vec3(0.55, 0.62, 0.78) * 0.4 * fill);
        float spec = pow(max(dot(n, normalize(kKey + v)), 0.0), 40.0) * 0.35;
        float rim = pow(1.0 - nv, 3.0) * 0.4;
        color = diffuse + vec3(spec) + rim * mix(vec3(0.5, 0.6, 0.8), albedo, 0.3);
    }
    fragColor = vec4(min(color, vec3(1.0)), uColor.a);
}
)";

const char* kBackdropVertex = R"(#version 330 core
out float vHeight;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = corner.y * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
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

SceneRenderer::SceneRenderer(Log& log) : log_(log) {
    lit_ = link(log, kLitVertex, kLitFragment);
    backdrop_ = link(log, kBackdropVertex, kBackdropFragment);
    glGenVertexArrays(1, &emptyVao_);
    if (lit_) {
        uModelView_ = glGetUniformLocation(lit_, "uModelView");
        uProjection_ = glGetUniformLocation(lit_, "uProjection");
        uNormal_ = glGetUniformLocation(lit_, "uNormal");
        uColor_ = glGetUniformLocation(lit_, "uColor");
        uGlow_ = glGetUniformLocation(lit_, "uGlow");
    }
}

SceneRenderer::~SceneRenderer() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteProgram(lit_);
    glDeleteProgram(backdrop_);
}

const SceneRenderer::GpuMesh& SceneRenderer::gpuMesh(const Mesh& mesh) {
    auto [it, added] = meshes_.try_emplace(&mesh);
    GpuMesh& gpu = it->second;
    if (!added) return gpu;
    // Interleaved position and normal; a mesh without normals faces +z.
    const bool hasNormals = mesh.normals.size() == mesh.positions.size();
    std::vector<float> vertices;
    vertices.reserve(mesh.positions.size() * 6);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3 n = hasNormals ? mesh.normals[i] : glm::vec3(0, 0, 1);
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei kStride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    gpu.count = static_cast<GLsizei>(mesh.indices.size());
    return gpu;
}

void SceneRenderer::draw(const Scene* scene, const MeshLibrary& meshes, glm::ivec2 drawable) {
    glViewport(0, 0, drawable.x, drawable.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready()) return;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(backdrop_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    const Object* camera = scene ? scene->activeCamera() : nullptr;
    if (!camera) return;
    const float aspect = static_cast<float>(drawable.x) / static_cast<float>(std::max(drawable.y, 1));
    const glm::mat4 view = viewMatrix(*camera);
    const glm::mat4 projection = projectionMatrix(*camera, aspect);

    // Closed meshes are drawn from outside only; the tile rims carry both windings.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glUseProgram(lit_);
    glUniformMatrix4fv(uProjection_, 1, GL_FALSE, glm::value_ptr(projection));
    for (const auto& up : scene->objects()) {
        const Object& o = *up;
        if (!o.renderer || o.renderer->mesh.empty() || !o.activeInHierarchy()) continue;
        const Mesh* mesh = meshes.find(o.renderer->mesh);
        if (!mesh || mesh->indices.empty()) continue;
        const GpuMesh& gpu = gpuMesh(*mesh);
        static const Material kPlain;
        const Material& material = o.renderer->material ? *o.renderer->material : kPlain;
        const glm::mat4 modelView = view * o.worldMatrix();
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(modelView));
        glUniformMatrix4fv(uModelView_, 1, GL_FALSE, glm::value_ptr(modelView));
        glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4f(uColor_, material.color.r, material.color.g, material.color.b, material.color.a);
        glUniform1i(uGlow_, material.shader == kShaderGlow ? 1 : 0);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace orb::gl
