#pragma once

#include <string>
#include <unordered_map>

#include "app/frontend/gl/MiniMapView.h"
#include "app/frontend/ui/FontAtlas.h"
#include "app/frontend/ui/SpriteLibrary.h"
#include "app/frontend/ui/UiPainter.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace zuvy {
class Button;
class Engine;
class Language;
class MiniMap;
class SceneObject;
class Slider;
}  // namespace zuvy

namespace zuvy::frontend {

class ScenePictures;
class TextureLibrary;
class TouchStick;

// What the pointer does to the look of the UI this frame.
struct UiPointerLook {
    Handle<Button> held;  // drawn pressed
    const TouchStick* stick = nullptr;
};

// Draws the UI model over the world: the laid-out graphics of every
// canvas (images with their fills, labels, buttons in their pressed and
// disabled looks, sliders), the minimaps, currency items in flight, the
// simulated network's adverts, notification toasts and the touch stick.
class UiRenderer {
public:
    UiRenderer(TextureLibrary& textures, FontAtlas& font, SpriteLibrary& sprites, ProgramLibrary& programs);

    void draw(Engine& engine, glm::ivec2 screen, const UiPointerLook& pointer, float unscaledDt);
    // draw() in two halves: the UI laid out into quads (and the minimaps
    // drawn into their textures), with a fingerprint of the picture they
    // make; then the quads handed to GL. A build left unsubmitted loses
    // nothing: the next build starts afresh.
    std::uint64_t build(Engine& engine, glm::ivec2 screen, const UiPointerLook& pointer, float unscaledDt);
    void submit();
    // Whether the last build covers the whole screen with something
    // opaque: the world under it need not be drawn.
    bool coversScreen() const { return painter_.coversScreen(); }
    // Makes ahead what the next draw needs that takes time but no GL
    // program: the glyphs of the shown texts and the painted icons. The
    // first frame has it done while the world's programs are being made.
    void prepare(Engine& engine, glm::ivec2 screen);
    // Where images with a ScenePicture get their pictures; none draws them plain.
    void setPictures(ScenePictures* pictures) { pictures_ = pictures; }
    std::size_t drawCalls() const { return painter_.drawCalls(); }

    // Where the last draw put each line of text, in the player's language:
    // what tests check for text that leaves the screen or runs into other text.
    struct TextLine {
        std::string text;
        ScreenRect ink;     // the letters themselves
        std::string owner;  // the label's object path; empty for the renderer's own texts
    };
    const std::vector<TextLine>& textLines() const { return textLines_; }

    // Seconds a toast stays before the front end dismisses it.
    static constexpr float kToastSeconds = 4;

private:
    // `pixels` is the size the layout asks for; the player's text size
    // enlarges it as far as the text still fits `rect`.
    void drawText(const std::string& english, const ScreenRect& rect, float pixels, TextAlignment alignment,
                  Color color, Color outline = Color{0, 0, 0, 0}, const std::string& owner = {});
    // A text as the player reads it, in their language.
    std::string shown(const std::string& english) const;
    void drawFocusRing(Engine& engine, const Vec2& screen);
    void drawCaptions(Engine& engine, const Vec2& screen);
    void drawSlider(const Slider& slider, const ScreenRect& rect, float scale);
    // The level under each shown minimap, drawn before the UI pass begins.
    void prepareMiniMaps(Engine& engine, const Vec2& screen);
    void drawMiniMaps(Engine& engine, const Vec2& screen);
    static ScreenRect miniMapRect(const MiniMap& map, const Vec2& screen);
    void drawCurrency(Engine& engine, const Vec2& screen);
    void drawAdverts(Engine& engine, const Vec2& screen);
    void drawToasts(Engine& engine, const Vec2& screen, float dt);
    void drawStick(const TouchStick& stick, const Vec2& screen);
    void drawSprite(const std::string& sprite, const ScreenRect& rect, Color color, float rotation = 0);
    // A plain panel with rounded corners: toasts, captions, the test advert's card.
    void drawRoundedRect(const ScreenRect& rect, float radius, Color color);

    TextureLibrary& textures_;
    FontAtlas& font_;
    SpriteLibrary& sprites_;
    ScenePictures* pictures_ = nullptr;
    UiPainter painter_;
    MiniMapView miniMapView_;
    std::unordered_map<const MiniMap*, MiniMapView::View> miniMapViews_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<TextLine> textLines_;
    float textScale_ = 1;
    Language* language_ = nullptr;
    std::unordered_map<std::int64_t, float> toastAge_;
};

}  // namespace zuvy::frontend
