#include "menu/LevelPicture.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void LevelPicture::onEnable() {
    const auto& skins = CharTextures->CharacterTextures;
    const int selected = playerPrefs->LoadSelectedCharacter();
    // A stored skin the catalogue does not have leaves the picture's own.
    if (selected < 0 || selected >= static_cast<int>(skins.size())) return;
    picture->actorTexture = skins[static_cast<std::size_t>(selected)].CharTexture;
}

ZUVY_REGISTER(LevelPicture) {
    cls.base<Component>()
        .field("picture", &LevelPicture::picture)
        .field("playerPrefs", &LevelPicture::playerPrefs)
        .field("CharTextures", &LevelPicture::CharTextures);
}

}  // namespace zuvy
