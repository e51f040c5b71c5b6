/*
 * Colours a character's listed parts by role and switches its optional parts on or off. Paint()
 * works everything out afresh from the current settings, colours first and visibility after, so it
 * can be called again after a change. Both helpers pass over empty handles.
 */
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

// Sets the state both ways, so that a switch turned off hides what an earlier Paint() showed.
void show(const Handle<SceneObject>& part, bool shown) {
    if (SceneObject* o = part.get()) o->setActive(shown);
}

}  // namespace

void CharacterLook::Paint() {
    // Arms and legs get their bare colour back through this line once sleeves or trousers are
    // switched off, so their objects belong in skinParts as well as in armParts and legParts.
    paint(skinParts, skin);
    paint(hairParts, hair);
    paint(browParts, hair);
    paint(outfitParts, outfit);
    paint(bottomParts, bottom);
    paint(shoeParts, shoes);
    paint(headwearParts, headwear);
    // After the skin: sleeves and trousers cover what it painted.
    if (sleeves) paint(armParts, outfit);
    if (trousers) paint(legParts, bottom);
    show(ponytail, longHair);
    show(pigtailsPart, pigtails);
    show(bunsPart, buns);
    show(skirtPart, skirt);
    // One switch drives both parts with opposite values, so skirt and shorts are not shown
    // together.
    show(shortsPart, !skirt);
    show(capPart, cap);
    show(hatPart, hat);
    show(browsPart, frown);
    // Just the cap hides the fringe; a hat leaves it showing.
    show(fringePart, !cap);
}

ZUVY_REGISTER(CharacterLook) {
    using C = CharacterLook;
    // Paint is registered as an op as well, so it can be called by name after fields are changed
    // through reflection.
    cls.base<Component>()
        .field("skin", &C::skin)
        .field("hair", &C::hair)
        .field("outfit", &C::outfit)
        .field("bottom", &C::bottom)
        .field("shoes", &C::shoes)
        .field("headwear", &C::headwear)
        .field("longHair", &C::longHair)
        .field("pigtails", &C::pigtails)
        .field("buns", &C::buns)
        .field("skirt", &C::skirt)
        .field("sleeves", &C::sleeves)
        .field("trousers", &C::trousers)
        .field("cap", &C::cap)
        .field("hat", &C::hat)
        .field("frown", &C::frown)
        .field("skinParts", &C::skinParts)
        .field("hairParts", &C::hairParts)
        .field("outfitParts", &C::outfitParts)
        .field("bottomParts", &C::bottomParts)
        .field("shoeParts", &C::shoeParts)
        .field("headwearParts", &C::headwearParts)
        .field("browParts", &C::browParts)
        .field("armParts", &C::armParts)
        .field("legParts", &C::legParts)
        .field("ponytail", &C::ponytail)
        .field("pigtailsPart", &C::pigtailsPart)
        .field("bunsPart", &C::bunsPart)
        .field("skirtPart", &C::skirtPart)
        .field("shortsPart", &C::shortsPart)
        .field("capPart", &C::capPart)
        .field("hatPart", &C::hatPart)
        .field("browsPart", &C::browsPart)
        .field("fringePart", &C::fringePart)
        .op("Paint", &C::Paint);
}

}  // namespace zuvy
