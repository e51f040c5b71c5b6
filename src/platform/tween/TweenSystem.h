#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/EngineSystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenOption.h"

namespace zuvy {

class Engine;
class SceneObject;

// Every running tween, advanced once per frame on game time: a time scale of
// 0 holds them, and so does an object inactive in the hierarchy. A tween's
// time starts with the frame after it was made. A tween whose object is
// destroyed ends without completing; several tweens on one object each
// write their part, the latest made last.
//
// Path options: "path" (list of points or transforms, required), "speed"
// (units per second) or "time" (seconds), "looptype" ("none", "loop",
// "pingpong"), "easetype" ("linear", "elasticOut", "backOut"),
// "orienttopath" (bool), "delay" (seconds).
// Rotate-by options: "x", "y", "z" (full turns about the object's own
// axes), "speed" (degrees per second) or "time", "easetype", "looptype",
// "delay". Without speed or time a tween takes 1 second.
// Bad options (unknown name, wrong kind, unknown ease) are logged as one line
// and start nothing: the call returns 0.
class TweenSystem : public Service, public EngineSystem {
public:
    TweenId scaleTo(SceneObject& object, const Vec3& scale, float duration, Ease ease = Ease::Linear,
                    std::function<void()> onComplete = {});
    TweenId moveOnPath(SceneObject& object, const TweenOptions& options, std::function<void()> onComplete = {});
    TweenId rotateBy(SceneObject& object, const TweenOptions& options, std::function<void()> onComplete = {});

    // Stopped tweens do not complete.
    void stop(TweenId id);
    void stopAll(const SceneObject& object);

    bool isRunning(TweenId id) const;
    std::size_t countOn(const SceneObject& object) const;
    std::size_t runningCount() const;

    void frame() override;
    void restart() override;

private:
    struct Entry {
        TweenId id;
        std::int64_t madeInFrame;
        std::unique_ptr<Tween> tween;
        std::function<void()> onComplete;
        bool stopped = false;
    };
    TweenId add(std::unique_ptr<Tween> tween, std::function<void()> onComplete);

    std::vector<Entry> entries_;
    TweenId nextId_ = 1;
};

template <>
struct DefaultService<TweenSystem> {
    static std::unique_ptr<TweenSystem> create(Engine& engine);
};

}  // namespace zuvy
