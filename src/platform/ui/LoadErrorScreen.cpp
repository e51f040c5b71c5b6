/*
 * Puts the last scene load error into the detail label on the first frame, and requests the menu
 * scene when BackToMenu runs.
 */
#include "platform/ui/LoadErrorScreen.h"

#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/scene/SceneManager.h"

namespace zuvy {

void LoadErrorScreen::onFirstFrame() {
    const std::string& error = engine().scenes().lastLoadError();
    // With no error recorded, a general sentence keeps the label from staying blank.
    detail->text = error.empty() ? "Something went wrong while loading." : error;
}

void LoadErrorScreen::BackToMenu() { engine().scenes().requestLoad("MainGUi"); }

ZUVY_REGISTER(LoadErrorScreen) {
    cls.base<Component>().field("detail", &LoadErrorScreen::detail).op("BackToMenu", &LoadErrorScreen::BackToMenu);
}

}  // namespace zuvy
