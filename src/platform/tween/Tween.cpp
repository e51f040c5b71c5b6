/*
 * Turns frame time into eased progress: the delay runs out first, then begin() is called once,
 * then apply() on each advance.
 */
#include "platform/tween/Tween.h"

#include <cmath>

namespace zuvy {

std::optional<LoopType> loopTypeNamed(std::string_view name) {
    if (name == "none") return LoopType::None;
    if (name == "loop") return LoopType::Loop;
    if (name == "pingpong") return LoopType::PingPong;
    return std::nullopt;
}

bool Tween::advance(float dt) {
    SceneObject* target = target_.get();
    if (!target) return true;
    // The negative start value loads the delay once; afterwards it rests at 0. With a delay of 0.5
    // and frames of 0.3, the second frame passes 0.1 on as motion.
    if (delayLeft_ < 0) delayLeft_ = timing_.delay;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return false;
        dt = -delayLeft_;  // the rest of the frame counts as motion
        delayLeft_ = 0;
    }
    if (!begun_) {
        begin(*target);
        begun_ = true;
    }
    elapsed_ += dt;
    const double d = timing_.duration;
    // Also keeps a zero duration away from the divisions and fmod below, so even a looping tween
    // ends here.
    if (d <= 0) {
        apply(*target, 1.0f);
        return true;
    }
    switch (timing_.loop) {
        case LoopType::None:
            if (elapsed_ >= d) {
                apply(*target, 1.0f);
                return true;
            }
            apply(*target, applyEase(timing_.ease, static_cast<float>(elapsed_ / d)));
            return false;
        case LoopType::Loop:
            apply(*target, applyEase(timing_.ease, static_cast<float>(std::fmod(elapsed_, d) / d)));
            return false;
        case LoopType::PingPong: {
            const double phase = std::fmod(elapsed_, 2 * d);
            // With d = 2 and 3 seconds elapsed, phase is 3 and p is 0.5 on the way back.
            const double p = phase <= d ? phase / d : 2 - phase / d;
            apply(*target, applyEase(timing_.ease, static_cast<float>(p)));
            return false;
        }
    }
    return false;
}

}  // namespace zuvy
