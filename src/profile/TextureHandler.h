#pragma once

#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Handle.h"
#include "profile/CharacterProperties.h"
#include "profile/PlayerPrefsHandler.h"

namespace zuvy {

class MeshRenderer;

// The skin catalogue: one instance for the whole run, so purchases made in
// the menu last until the game exits.
class TextureHandler : public DataAsset {
public:
    std::vector<CharacterProperties> CharacterTextures;
    Handle<PlayerPrefsHandler> playerPrefs;

    // Merges the stored unlock flags into the list and returns the list itself.
    std::vector<CharacterProperties>& GetTextures();
};

}  // namespace zuvy
