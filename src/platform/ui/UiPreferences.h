#pragma once

#include <memory>

#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// How the player wants the UI drawn. Text size multiplies every label's
// size; a label that would then leave its rectangle is drawn as large as
// still fits in it, so bigger text never leaves the screen or runs into
// its neighbours.
class UiPreferences : public Service, public EngineSystem {
public:
    static constexpr float kSmallestTextScale = 1.0f;
    static constexpr float kLargestTextScale = 1.5f;

    float textScale() const { return textScale_; }
    // Held within the range above; a value that is not a number is refused.
    void setTextScale(float scale);

    void restart() override { textScale_ = kSmallestTextScale; }

private:
    float textScale_ = kSmallestTextScale;
};

template <>
struct DefaultService<UiPreferences> {
    static std::unique_ptr<UiPreferences> create(Engine& engine);
};

}  // namespace zuvy
