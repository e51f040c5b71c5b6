/*
 * Looks up the stored index in the catalogue and returns a pointer into the catalogue's own
 * vector, so the result holds only while that vector is not resized.
 */
#include "profile/StoredSkin.h"

#include <string>

#include "platform/core/Log.h"
#include "profile/PlayerPrefsHandler.h"
#include "profile/TextureHandler.h"

namespace zuvy {

const CharacterProperties* storedSkin(PlayerPrefsHandler& prefs, TextureHandler& catalogue) {
    const auto& skins = catalogue.CharacterTextures;
    const int index = prefs.LoadSelectedCharacter();
    // The sign is tested before the cast, which would turn -1 into a huge index. With three skins,
    // 0 to 2 pass here.
    if (index >= 0 && index < static_cast<int>(skins.size())) return &skins[static_cast<std::size_t>(index)];
    if (skins.empty()) {
        logLine(prefs.SelectedChar + " " + std::to_string(index) + " names no skin: the catalogue is empty");
        return nullptr;
    }
    logLine(prefs.SelectedChar + " " + std::to_string(index) + " names no skin (the catalogue has " +
            std::to_string(skins.size()) + "); wearing skin 0");
    return &skins.front();
}

}  // namespace zuvy
