#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsHandler.h"

namespace zuvy {

// The counter the currency-collect effect flies its items to: each item
// that lands raises the count, rewrites the label and makes the counter
// pulse. The count is the items collected since the program started,
// shared by every counter in every scene; it is not the balance.
class ItemDisplayer : public Component {
public:
    Handle<Text> _itemDisplay;
    static inline int _itemQuantity = 0;
    // Put in front of the count, without a separator.
    std::string nameItem;
    // Kept for the scene data; the counter itself stores nothing.
    Handle<PlayerPrefsHandler> playerPrefsHandler;

    // Called by the currency-collect effect for every item that arrives.
    void AddItem(int quantity);
};

}  // namespace zuvy
