#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace zuvy {

class SceneObject;
struct UiDrawItem;

// A panel that owns the keys while it is shown (a pause, fail or reward
// panel): the focus moves only between its own controls, a key shortcut
// presses only its buttons, and a click beside it lands on nothing. A
// player on the keys can then never reach a button the panel stands in
// front of, such as a Home that would throw the level's reward away.
class ModalPanel : public Component {
public:
    // Where the focus goes when the panel comes up: the choice that goes on
    // with the game (Resume, Claim, Next level, Retry). A panel whose face
    // changes (a reward, then what next) lists one for each face; the first
    // that can be reached counts.
    std::vector<Handle<SceneObject>> firstChoice;

    // The panel drawn on top of the others among those shown, or nullptr.
    static ModalPanel* topmost(const std::vector<UiDrawItem>& shown);
    // Whether any panel of the loaded scenes is shown now.
    static bool anyShown();
    // Whether `object` lies inside this panel.
    bool holds(const SceneObject& object) const;

    void onCreate() override;

    // Every panel made since the program started; gone ones read empty.
    // Asked every frame, so a scene without panels costs nothing.
    static inline std::vector<Handle<ModalPanel>> made_;
};

}  // namespace zuvy
