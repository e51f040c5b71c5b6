/*
 * Brings the skin catalogue in line with the stored unlocks each time it is requested, and checks
 * a skin's price before it is set.
 */
#include "profile/TextureHandler.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

std::vector<CharacterProperties>& TextureHandler::GetTextures() {
    for (std::size_t i = 0; i < CharacterTextures.size(); ++i) {
        // The position in the list is the stored index, so reordering skins would move players'
        // unlocks to other skins. A skin configured as unlocked stays so without a stored flag.
        if (playerPrefs->Unlocked(static_cast<int>(i))) CharacterTextures[i].IsUnlocked = true;
    }
    return CharacterTextures;
}

std::string CharacterProperties::setPrice(const int& diamonds) {
    // A returned message means refusal and leaves Price as it was; an empty string means the price
    // was set.
    if (diamonds < 0) return "expects a price of 0 Diamonds or more, got " + std::to_string(diamonds);
    Price = diamonds;
    return {};
}

ZUVY_REGISTER(CharacterProperties) {
    cls.field("CharTexture", &CharacterProperties::CharTexture)
        .property("Price", &CharacterProperties::price, &CharacterProperties::setPrice)
        .field("IsUnlocked", &CharacterProperties::IsUnlocked);
}

ZUVY_REGISTER(TextureHandler) {
    cls.field("CharacterTextures", &TextureHandler::CharacterTextures)
        .field("playerPrefs", &TextureHandler::playerPrefs)
        .op("GetTextures", &TextureHandler::GetTextures);
}

}  // namespace zuvy
