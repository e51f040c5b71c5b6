/*
 * Merges the stored unlock flags into the catalogue in place and hands out the list itself by
 * reference, so a caller's changes are changes to the catalogue.
 */
#include "profile/TextureHandler.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

std::vector<CharacterProperties>& TextureHandler::GetTextures() {
    for (std::size_t i = 0; i < CharacterTextures.size(); ++i) {
        // The position in the list is the stored index, so reordering the skins would move
        // existing unlocks to other skins.
        if (playerPrefs->Unlocked(static_cast<int>(i))) CharacterTextures[i].IsUnlocked = true;
    }
    return CharacterTextures;
}

ZUVY_REGISTER(CharacterProperties) {
    cls.field("CharTexture", &CharacterProperties::CharTexture)
        .field("Price", &CharacterProperties::Price)
        .field("IsUnlocked", &CharacterProperties::IsUnlocked);
}

ZUVY_REGISTER(TextureHandler) {
    cls.field("CharacterTextures", &TextureHandler::CharacterTextures)
        .field("playerPrefs", &TextureHandler::playerPrefs)
        .op("GetTextures", &TextureHandler::GetTextures);
}

}  // namespace zuvy
