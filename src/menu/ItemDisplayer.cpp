#include "menu/ItemDisplayer.h"

#include <limits>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CurrencyBoxManager.h"

namespace zuvy {

namespace {

constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 1.0f;
// While items keep landing the reward box stays open a little longer.
constexpr float kBoxClosingSeconds = 1.3f;

// The count never wraps round to a negative number.
int saturatingAdd(int a, int b) {
    if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
    if (b < 0 && a < std::numeric_limits<int>::min() - b) return std::numeric_limits<int>::min();
    return a + b;
}

}  // namespace

void ItemDisplayer::AddItem(int quantity) {
    _itemQuantity = saturatingAdd(_itemQuantity, quantity);
    _itemDisplay->text = nameItem + std::to_string(_itemQuantity);
    // A new pulse starts with every item, over any running one.
    TweenSystem& tweens = engine().service<TweenSystem>();
    const Handle<SceneObject> self(&gameObject());
    tweens.scaleTo(gameObject(), Vec3(kPulseScale), kPulseSeconds, Ease::ElasticOut, [self] {
        if (SceneObject* o = self.get())
            o->engine().service<TweenSystem>().scaleTo(*o, Vec3(1.0f), kPulseSeconds, Ease::BackOut);
    });
    if (CurrencyBoxManager* box = CurrencyBoxManager::findLive()) box->closingTime = kBoxClosingSeconds;
}

ZUVY_REGISTER(ItemDisplayer) {
    using I = ItemDisplayer;
    cls.base<Component>()
        .field("_itemDisplay", &I::_itemDisplay)
        .staticField("_itemQuantity", &I::_itemQuantity)
        .field("nameItem", &I::nameItem)
        .field("playerPrefsHandler", &I::playerPrefsHandler)
        .op("AddItem", &I::AddItem)
        .resetStatics([] { ItemDisplayer::_itemQuantity = 0; });
}

}  // namespace zuvy
