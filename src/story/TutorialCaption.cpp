/*
 * Shows a walking hint worded for the input device used last, and switches its own object off when
 * the hint is done. Enabling it notes where the player stands and writes the text. Each later
 * frame either ends the hint or writes the text again, so a change of device or key binding shows
 * without any event.
 */
#include "story/TutorialCaption.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyMap.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/ui/Text.h"

namespace zuvy {

namespace {

std::string moveKeys(const KeyMap& keys) {
    std::string out;
    for (Command c : {Command::MoveUp, Command::MoveLeft, Command::MoveDown, Command::MoveRight}) {
        if (!out.empty()) out += ' ';
        out += keyName(keys.key(c));
    }
    return out;
}

}  // namespace

void TutorialCaption::onEnable() {
    // Distance is measured from here, so enabling the caption again starts a fresh measure.
    if (Transform* p = player.get()) start_ = p->position();
    controlsSeen_ = false;
    writeText();
}

void TutorialCaption::writeText() {
    Text* label = gameObject().getComponent<Text>();
    if (!label) return;
    const KeyMap& keys = engine().service<KeyMap>();
    std::string text;
    switch (keys.lastDevice()) {
        case MoveDevice::Keys: {
            text = keysText;
            // The 6 is the length of "{keys}"; a text without that mark is shown unchanged.
            if (const auto at = text.find("{keys}"); at != std::string::npos) text.replace(at, 6, moveKeys(keys));
            break;
        }
        case MoveDevice::Pad: text = padText; break;
        case MoveDevice::Stick: text = stickText; break;
    }
    // An empty text leaves the label's present words alone.
    if (!text.empty() && label->text != text) label->text = text;
}

void TutorialCaption::onFrame() {
    SceneObject* inPlay = controls.get();
    // The controls may also be inactive before play begins, so their absence ends the hint only
    // after they have been seen active.
    if (inPlay && inPlay->activeInHierarchy()) controlsSeen_ = true;
    const Transform* p = player.get();
    const bool walked = p && glm::distance(p->position(), start_) > doneDistance;
    if (walked || (controlsSeen_ && inPlay && !inPlay->activeInHierarchy())) {
        gameObject().setActive(false);
        return;
    }
    writeText();
}

ZUVY_REGISTER(TutorialCaption) {
    using T = TutorialCaption;
    cls.base<Component>()
        .field("player", &T::player)
        .field("controls", &T::controls)
        .field("stickText", &T::stickText)
        .field("keysText", &T::keysText)
        .field("padText", &T::padText)
        .field("doneDistance", &T::doneDistance);
}

}  // namespace zuvy
