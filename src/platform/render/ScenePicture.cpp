/*
 * Builds the text that tells one scene picture from another, and registers the picture's fields so
 * that data can set them by name.
 */
#include "platform/render/ScenePicture.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

std::string ScenePicture::key() const {
    // A separator no object name holds keeps "a"+"bc" apart from "ab"+"c".
    std::string k = scene + '\x1f' + view + '\x1f' + actor + '\x1f' + actorAt + '\x1f' + actorTexture.name +
                    (fit ? "\x1f"
                           "fit"
                         : "");
    // Each path brings its own separator and order counts, so the same objects listed differently
    // give another key.
    for (const std::string& path : show) k += '\x1f' + path;
    return k;
}

ZUVY_REGISTER(ScenePicture) {
    cls.base<Component>()
        .field("scene", &ScenePicture::scene)
        .field("view", &ScenePicture::view)
        .field("show", &ScenePicture::show)
        .field("actor", &ScenePicture::actor)
        .field("actorAt", &ScenePicture::actorAt)
        .field("actorTexture", &ScenePicture::actorTexture)
        .field("fit", &ScenePicture::fit);
}

}  // namespace zuvy
