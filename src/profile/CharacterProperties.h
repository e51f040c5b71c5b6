#pragma once

#include <string>

#include "platform/core/Resources.h"

namespace zuvy {

// One skin of the catalogue.
struct CharacterProperties {
    Texture CharTexture;
    int Price = 0;
    // Starts at its configured value; set by the merge of stored flags and by
    // a purchase, never set back.
    bool IsUnlocked = false;

    int price() const { return Price; }
    // Refuses a negative price ("expects ..."): a purchase would then add Diamonds.
    std::string setPrice(const int& diamonds);
};

}  // namespace zuvy
