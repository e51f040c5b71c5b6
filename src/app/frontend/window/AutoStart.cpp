/*
 * Searches the loaded scenes for a usable button bound to the current stage's operation and
 * presses it, moving on a stage after each press.
 */
#include "app/frontend/window/AutoStart.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"

namespace zuvy::frontend {

namespace {

// A shown button whose press runs `operation`, or nullptr.
Button* shownButtonFor(Engine& engine, const char* operation) {
    for (Scene* scene : engine.scenes().loadedScenes())
        for (const auto& root : scene->roots())
            for (Button* button : root->getComponentsInChildren<Button>()) {
                // Hidden or disabled buttons don't count, so the stage waits until a player could
                // press.
                if (!button->gameObject().activeInHierarchy() || !button->interactable) continue;
                for (const UiBinding& binding : button->onClick)
                    if (binding.operation == operation) return button;
            }
    return nullptr;
}

}  // namespace

void AutoStart::step(Engine& engine) {
    if (stage_ == Stage::Done) return;
    const char* operation = stage_ == Stage::Start ? "StartActivity" : "EnableControllers";
    Button* button = shownButtonFor(engine, operation);
    if (!button) return;
    UiEvents::press(*button);
    // One press per call at most: the second button is looked for on the next call at the
    // earliest.
    stage_ = stage_ == Stage::Start ? Stage::Skip : Stage::Done;
}

}  // namespace zuvy::frontend
