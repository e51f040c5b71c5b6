#pragma once

namespace zuvy {

struct CharacterProperties;
class PlayerPrefsHandler;
class TextureHandler;

// The catalogue entry of the stored selected skin, which the level scenes put
// on the girl. A stored index outside the catalogue (an edited profile, or one
// from a build with more skins) falls back to the first skin with one log
// line, so the level still starts; an empty catalogue gives none.
const CharacterProperties* storedSkin(PlayerPrefsHandler& prefs, TextureHandler& catalogue);

}  // namespace zuvy
