#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Ease.h"

namespace zuvy {

// 0 is no tween.
using TweenId = std::uint64_t;

// What a tween does when its time is up: stop there, start over, or run back
// and forth. Only a tween that stops completes.
enum class LoopType { None, Loop, PingPong };
// "none", "loop", "pingpong"; nothing for any other name.
std::optional<LoopType> loopTypeNamed(std::string_view name);

// One running motion of an object: a wait, then `duration` seconds of eased
// progress handed to apply(). The subclasses say what progress moves.
class Tween {
public:
    struct Timing {
        float delay = 0;
        float duration = 1;
        Ease ease = Ease::Linear;
        LoopType loop = LoopType::None;
    };

    Tween(SceneObject& target, const Timing& timing) : target_(&target), timing_(timing) {}
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    SceneObject* target() const { return target_.get(); }
    const Timing& timing() const { return timing_; }

    // Moves on by `dt` seconds; true once the tween has finished, its end
    // pose applied.
    bool advance(float dt);

protected:
    // Once the delay is over: the pose the motion starts from is read here.
    virtual void begin(SceneObject& /*target*/) {}
    // `progress` is eased: 0 at the start, 1 at the end, beyond both while
    // an overshooting curve swings.
    virtual void apply(SceneObject& target, float progress) = 0;

private:
    Handle<SceneObject> target_;
    Timing timing_;
    float delayLeft_ = -1;  // below 0: not counted down yet
    bool begun_ = false;
    double elapsed_ = 0;  // double: looping tweens run for hours
};

}  // namespace zuvy
