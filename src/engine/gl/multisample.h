#pragma once

#include <GL/gl.h>
#include <glm/vec2.hpp>

namespace orb {

class Log;

namespace gl {

// Multisampled drawing of the scene, when the setting asks for it: the scene
// is drawn into a multisampled framebuffer, then resolved into the window's
// own, which is not multisampled (so that choosing costs no second window).
// With 0 samples it does nothing and the scene draws straight to the window.
class MultisampleTarget {
public:
    MultisampleTarget(int samples, Log& log);
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    int samples() const { return samples_; }
    // Binds the framebuffer the scene draws into, sized to the window.
    void bind(glm::ivec2 size);
    // Resolves what was drawn into the window's framebuffer, and binds that.
    void resolve();

private:
    void release();

    Log& log_;
    int samples_;
    glm::ivec2 size_{0, 0};
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace gl
}  // namespace orb
