#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zuvy {

// Draws the 2D colliders of its object as they collide, for a side view:
// boxes as blocks, circles as discs with a spoke that shows them turn, and
// edge chains as ground whose top band is `topColor`. Shapes are `depth`
// thick along z, centred on the object's z. Triggers are not drawn.
class Shape2DRenderer : public Component {
public:
    Color color{0.8f, 0.8f, 0.8f, 1};
    bool visible = true;
    float depth = 1.0f;
    // A circle's spoke.
    Color spokeColor{0.2f, 0.2f, 0.22f, 1};
    // Under an edge chain: how far the ground reaches below its lowest point,
    // and the band along its top.
    float fillBelow = 3.0f;
    Color topColor{0.4f, 0.75f, 0.3f, 1};
    float topThickness = 0.3f;
};

}  // namespace zuvy
