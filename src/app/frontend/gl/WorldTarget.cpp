/*
 * Keeps the world's picture in a framebuffer with a colour and a depth renderbuffer, made again
 * when the asked size changes. A redraw runs begin(), the drawing, then end() with the fingerprint
 * that holds() compares; present() copies the colour to the screen and can do so again without a
 * redraw. Once the driver has refused a framebuffer, failed_ stays set and begin() binds the
 * screen.
 */
#include "app/frontend/gl/WorldTarget.h"

#include "app/frontend/gl/GlApi.h"

namespace zuvy::frontend {

// This makes GL calls, so the context must still be current when a target that holds a picture is
// destroyed.
WorldTarget::~WorldTarget() { release(); }

void WorldTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release() delete nothing, and the zero size makes begin() build
    // afresh.
    framebuffer_ = color_ = depth_ = 0;
    size_ = {0, 0};
    valid_ = false;
}

bool WorldTarget::begin(glm::ivec2 size) {
    // Cleared until end(), so a picture only partly drawn is never taken for a finished one.
    valid_ = false;
    if (size != size_ && !failed_) {
        release();
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Drawn straight onto the screen from now on, at its full size.
            release();
            failed_ = true;
        } else {
            size_ = size;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, failed_ ? 0 : framebuffer_);
    return !failed_;
}

void WorldTarget::end(std::uint64_t fingerprint) {
    fingerprint_ = fingerprint;
    valid_ = !failed_;
}

void WorldTarget::present(glm::ivec2 screen) const {
    if (failed_ || !framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Smoothed when stretched: a lower render scale reads as soft, not blocky.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                      size_ == screen ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace zuvy::frontend
