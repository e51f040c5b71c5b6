/*
 * Shows the stored render scale and steps it through PlayerSettings::kRenderScales, redrawing the
 * label from the stored value after each press and whenever the component is enabled.
 */
#include "menu/RenderScaleSetting.h"

#include <algorithm>
#include <cstdio>

#include "platform/audio/CatalogueCues.h"
#include "platform/reflect/ClassBuilder.h"
#include "profile/PlayerSettings.h"

namespace zuvy {

std::string RenderScaleSetting::nameOf(int percent) {
    if (percent <= 0) return "Auto";
    // The catalogues' pattern for it, so each language writes its own way.
    char text[16];
    // The doubled sign prints a single one: 75 gives "75%".
    std::snprintf(text, sizeof text, "%d%%", percent);
    return text;
}

void RenderScaleSetting::onEnable() { show(); }

void RenderScaleSetting::Next() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    const auto& all = PlayerSettings::kRenderScales;
    const auto at = std::find(all.begin(), all.end(), PlayerSettings::renderScale());
    // A stored value not in the list restarts at index 0. Otherwise the remainder wraps the last
    // one round: of four choices, index 3 gives (3 + 1) % 4 = 0.
    const std::size_t next = at == all.end() ? 0 : (static_cast<std::size_t>(at - all.begin()) + 1) % all.size();
    PlayerSettings::SetRenderScale(all[next]);
    show();
}

void RenderScaleSetting::show() {
    if (Text* t = label.get()) t->text = nameOf(PlayerSettings::renderScale());
}

ZUVY_REGISTER(RenderScaleSetting) {
    cls.base<Component>().field("label", &RenderScaleSetting::label).op("Next", &RenderScaleSetting::Next);
}

}  // namespace zuvy
