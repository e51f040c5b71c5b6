/*
 * Plays a cue and shows a caption once for each of the last whole seconds. ticked_ remembers the
 * second seen in the previous frame, so the many frames within one second give a single tick.
 */
#include "challenge/CountdownCue.h"

#include "platform/audio/Captions.h"
#include "platform/audio/SoundService.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void CountdownCue::onAfterFrame() {
    const avtivitycontrollergp* countdown = sequencer.get();
    const SceneObject* shown = countdown ? countdown->timer.get() : nullptr;
    if (!shown || !shown->activeInHierarchy()) {
        // Forgotten while hidden, so a countdown shown again can tick at the same second.
        ticked_ = 0;
        return;
    }
    // In step with the clock, which shows the seconds cut to whole ones.
    const int left = static_cast<int>(countdown->MyTimer);
    // With lastSeconds 5, a timer at 5.9 is cut to 5 and ticks; 0.9 becomes 0 and stays silent.
    if (left >= 1 && left <= lastSeconds && left != ticked_) {
        Engine& engine = Component::engine();
        engine.service<SoundService>().playEffect(cue);
        if (auto* captions = engine.findService<Captions>())
            captions->show(std::to_string(left) + (left == 1 ? " second left" : " seconds left"));
    }
    ticked_ = left;
}

ZUVY_REGISTER(CountdownCue) {
    cls.base<Component>()
        .field("sequencer", &CountdownCue::sequencer)
        .field("lastSeconds", &CountdownCue::lastSeconds)
        .field("cue", &CountdownCue::cue);
}

}  // namespace zuvy
