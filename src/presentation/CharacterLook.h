#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// The colours of a character built from primitives, by role, so that one
// prefab serves the girl, the kids, the boys and the chasers: a scene sets
// a few colours and switches instead of the colour of every part.
// Each role lists the parts it paints; every renderer on a listed object
// takes the role's colour when the character first shows.
// A prefab lists only the parts it has, and what it does not list is left
// alone without a word: a role with no parts paints nothing, and a switch
// with no part shows and hides nothing. So a light build for a crowd, with
// no hat, brows or shoes of its own, takes the same override as a full one
// and simply draws fewer of its settings.
class CharacterLook : public Component {
public:
    Color skin{1.0f, 0.84f, 0.72f, 1};
    Color hair{0.42f, 0.24f, 0.12f, 1};
    // The body wears the skin texture when there is one; the colour tints it.
    Color outfit{1, 1, 1, 1};
    Color bottom{0.3f, 0.4f, 0.8f, 1};
    Color shoes{0.25f, 0.2f, 0.3f, 1};
    Color headwear{0.85f, 0.2f, 0.2f, 1};
    bool longHair = true;   // the ponytail
    bool pigtails = false;  // a tail over each ear
    bool buns = false;      // a bun on each side of the crown
    bool skirt = true;      // a skirt, or else shorts
    bool sleeves = false;   // the arms in the outfit's colour, else bare
    bool trousers = false;  // the legs in the bottom's colour, else bare
    bool cap = false;       // a cap with a peak, in the headwear colour
    bool hat = false;       // a hat with a brim, in the headwear colour
    bool frown = false;     // brows drawn down, in the hair colour

    std::vector<Handle<SceneObject>> skinParts;
    std::vector<Handle<SceneObject>> hairParts;
    std::vector<Handle<SceneObject>> outfitParts;
    std::vector<Handle<SceneObject>> bottomParts;
    std::vector<Handle<SceneObject>> shoeParts;
    std::vector<Handle<SceneObject>> headwearParts;
    std::vector<Handle<SceneObject>> browParts;
    // Skin parts that sleeves and trousers cover instead.
    std::vector<Handle<SceneObject>> armParts;
    std::vector<Handle<SceneObject>> legParts;
    Handle<SceneObject> ponytail;
    Handle<SceneObject> pigtailsPart;
    Handle<SceneObject> bunsPart;
    Handle<SceneObject> skirtPart;
    Handle<SceneObject> shortsPart;
    Handle<SceneObject> capPart;
    Handle<SceneObject> hatPart;
    Handle<SceneObject> browsPart;
    Handle<SceneObject> fringePart;  // tucked under a cap

    // Paints the parts and picks the hair style, the skirt or shorts and
    // the headwear again, after a change of the settings above.
    void Paint();

    void onCreate() override { Paint(); }
    // Pictures of a level show its people in their colours too.
    void onInertBuild() override { Paint(); }
};

}  // namespace zuvy
