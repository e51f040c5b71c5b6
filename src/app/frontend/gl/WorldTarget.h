#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace zuvy::frontend {

// The picture of the world kept off screen: drawn at the render scale's
// size (fewer pixels for a software renderer or a phone's to fill), then
// stretched onto the screen under the UI, which is drawn at the screen's
// own size and stays sharp. A world that did not change since it was
// drawn is not drawn again: the kept picture is put on screen as it is.
class WorldTarget {
public:
    WorldTarget() = default;
    ~WorldTarget();
    WorldTarget(const WorldTarget&) = delete;
    WorldTarget& operator=(const WorldTarget&) = delete;

    // Whether the kept picture is the world of that fingerprint at that size.
    bool holds(std::uint64_t fingerprint, glm::ivec2 size) const {
        return valid_ && fingerprint == fingerprint_ && size == size_;
    }
    // Binds the off-screen picture of `size` pixels for the world to be
    // drawn into (made, or made again at a new size, here); false when the
    // driver cannot make one, and the screen is bound instead.
    bool begin(glm::ivec2 size);
    // The world drawn: the picture now holds that fingerprint.
    void end(std::uint64_t fingerprint);
    // The kept picture stretched over the screen's `screen` pixels, which
    // are left bound.
    void present(glm::ivec2 screen) const;
    // Forgets what the picture holds (the context's contents may be lost).
    void invalidate() { valid_ = false; }
    // The driver could not make the off-screen picture: the world is drawn
    // onto the screen instead.
    bool failed() const { return failed_; }

private:
    void release();

    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0, 0};
    std::uint64_t fingerprint_ = 0;
    bool valid_ = false;
    bool failed_ = false;
};

}  // namespace zuvy::frontend
