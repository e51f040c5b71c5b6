#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// The size of the drawing surface in pixels. The window keeps it up to
// date; headless runs draw nothing and use the UI's reference size.
class Screen : public Service {
public:
    static constexpr Vec2 kDefaultSize{1280, 720};

    const Vec2& size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    // Sizes below one pixel are refused: everything divides by them.
    bool setSize(const Vec2& pixels);

private:
    Vec2 size_ = kDefaultSize;
};

template <>
struct DefaultService<Screen> {
    static std::unique_ptr<Screen> create(Engine& engine);
};

}  // namespace zuvy
