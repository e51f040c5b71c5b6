#include "presentation/CharacterLook.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace zuvy {

namespace {

void paint(const std::vector<Handle<SceneObject>>& parts, const Color& colour) {
    for (const auto& part : parts)
        if (const SceneObject* o = part.get())
            for (MeshRenderer* r : o->getComponents<MeshRenderer>()) r->color = colour;
}

void show(const Handle<SceneObject>& part, bool shown) {
    if (SceneObject* o = part.get()) o->setActive(shown);
}

}  // namespace

void CharacterLook::Paint() {
    paint(skinParts, skin);
    paint(hairParts, hair);
    paint(outfitParts, outfit);
    paint(bottomParts, bottom);
    paint(shoeParts, shoes);
    show(ponytail, longHair);
    show(skirtPart, skirt);
    show(shortsPart, !skirt);
}

ZUVY_REGISTER(CharacterLook) {
    using C = CharacterLook;
    cls.base<Component>()
        .field("skin", &C::skin)
        .field("hair", &C::hair)
        .field("outfit", &C::outfit)
        .field("bottom", &C::bottom)
        .field("shoes", &C::shoes)
        .field("longHair", &C::longHair)
        .field("skirt", &C::skirt)
        .field("skinParts", &C::skinParts)
        .field("hairParts", &C::hairParts)
        .field("outfitParts", &C::outfitParts)
        .field("bottomParts", &C::bottomParts)
        .field("shoeParts", &C::shoeParts)
        .field("ponytail", &C::ponytail)
        .field("skirtPart", &C::skirtPart)
        .field("shortsPart", &C::shortsPart)
        .op("Paint", &C::Paint);
}

}  // namespace zuvy
