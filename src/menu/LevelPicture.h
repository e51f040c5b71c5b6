#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/ScenePicture.h"
#include "profile/PlayerPrefsHandler.h"
#include "profile/TextureHandler.h"

namespace zuvy {

// Dresses the girl in a level's picture in the selected skin, so that the
// level pages show her as she will play.
class LevelPicture : public Component {
public:
    Handle<ScenePicture> picture;
    Handle<PlayerPrefsHandler> playerPrefs;
    Handle<TextureHandler> CharTextures;

    void onEnable() override;
};

}  // namespace zuvy
