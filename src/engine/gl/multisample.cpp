/*
 * Draws through a multisampled framebuffer and copies the result to the window. Each frame calls
 * bind(), draws, then calls resolve(), with the same GL context current as in the constructor and
 * destructor. When samples_ is 0, both calls return without touching GL.
 */
#include "engine/gl/multisample.h"

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace orb::gl {

MultisampleTarget::MultisampleTarget(int samples, Log& log) : log_(log), samples_(std::max(samples, 0)) {
    if (samples_ == 0) return;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A request for 16 samples where the driver allows 8 becomes 8.
    samples_ = std::min(samples_, static_cast<int>(most));
}

MultisampleTarget::~MultisampleTarget() { release(); }

void MultisampleTarget::release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a repeated release harmless, as GL ignores deleting 0, and the cleared
    // size makes the next bind() of a real size allocate again.
    framebuffer_ = color_ = depth_ = 0;
    size_ = {0, 0};
}

void MultisampleTarget::bind(glm::ivec2 size) {
    if (samples_ == 0) return;
    if (size != size_) {
        release();
        size_ = size;
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log_.warn("multisampling at " + std::to_string(samples_) + " samples is not available: drawing without");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            // Turns multisampling off for good: later calls return early, and the scene goes to
            // the window's framebuffer bound above.
            samples_ = 0;
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void MultisampleTarget::resolve() {
    if (samples_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination rectangles match because a multisampled blit cannot scale. Only
    // colour is copied; depth stays behind.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace orb::gl
