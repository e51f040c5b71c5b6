#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace zuvy {

// A picture of a place in another scene, for the image on the same UI
// object: the front end builds that scene without running it, sets it up
// as described here, draws it from the `view` object and shows the result
// in the image's rectangle. Headless runs draw nothing. Paths are object
// paths of the pictured scene.
class ScenePicture : public Component {
public:
    // A scene of the build list.
    std::string scene;
    // Where the picture is taken from: the object's world position and
    // rotation, and its Camera's field of view and clip planes if it has one.
    std::string view;
    // Objects switched on for the picture (a level's activity root, say).
    std::vector<std::string> show;
    // An object put where `actorAt` stands, facing its way (the player at
    // the level's start), optionally wearing `actorTexture` on its body.
    std::string actor;
    std::string actorAt;
    Texture actorTexture;
    // Moves the view along its line of sight until the shown objects and
    // the actor fill the picture, keeping the direction it looks in.
    bool fit = false;

    // Everything that makes two pictures look the same; a change asks for
    // a new picture.
    std::string key() const;
};

}  // namespace zuvy
