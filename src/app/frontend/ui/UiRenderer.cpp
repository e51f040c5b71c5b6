/*
 * Turns the UI model into screen-space quads, with y growing upward, and hands them to a painter.
 * A build sets the text scale and language, renders the minimaps into textures, opens the painter,
 * adds the laid-out graphics and then the overlays on top of them. Submitting closes the painter,
 * which is why building and submitting can be separate steps. Preparing walks the same laid-out
 * graphics ahead of time and looks up the same sprites and glyphs. Both ways share one glyph
 * buffer, and toast ages are the state that carries from one build to the next.
 */
#include "app/frontend/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/frontend/gl/DrawFingerprint.h"
#include "app/frontend/gl/ScenePictures.h"
#include "app/frontend/gl/TextureLibrary.h"
#include "app/frontend/input/TouchStick.h"
#include "app/frontend/ui/AdOverlayLayout.h"
#include "app/frontend/ui/TextFit.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/Captions.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/minimap/MiniMap.h"
#include "platform/notifications/Notifications.h"
#include "platform/render/ScenePicture.h"
#include "platform/scene/ComponentsInScenes.h"
#include "platform/text/Language.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CurrencyCollectEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPreferences.h"

namespace zuvy::frontend {

namespace {

// Multiplies alpha as well as colour, so tinting with a half-transparent colour also halves the
// opacity.
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Leaves alpha alone: a shaded graphic gets darker but no more see-through.
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

float canvasScale(const SceneObject& object, const Vec2& screen) { return UiLayout::scaleOf(object, screen); }

// The button whose look a graphic shows: the one on the graphic's own object.
Button* buttonOf(const SceneObject& object) { return object.getComponent<Button>(); }

template <class T, class F>
void forEachLive(Engine& engine, F&& f) {
    // The static belongs to one instantiation, and a lambda has a type of its own, so each call
    // site keeps its own walker on each thread. The walker outlives the call, but f is passed anew
    // each time.
    static thread_local ComponentsInScenes<T> all;
    all.forEachLive(engine.scenes(), f);
}

}  // namespace

// Textures, font and sprites are kept as references, so their owners must outlive the renderer.
UiRenderer::UiRenderer(TextureLibrary& textures, FontAtlas& font, SpriteLibrary& sprites, ProgramLibrary& programs)
    : textures_(textures), font_(font), sprites_(sprites), painter_(programs), miniMapView_(textures, programs) {}

// For icons with no Image component behind them, such as map markers, flying coins and the toast's
// gift: the sprite's look supplies shape, radius and texture, the caller the rest.
void UiRenderer::drawSprite(const std::string& sprite, const ScreenRect& rect, Color color, float rotation) {
    const SpriteLook& look = sprites_.look(sprite);
    UiQuad q;
    q.rect = rect;
    q.color = color;
    q.shape = look.shape;
    q.radius = look.radius;
    q.rotation = rotation;
    painter_.add(q, look.texture);
}

std::string UiRenderer::shown(const std::string& english) const {
    // Until the first prepare or build has set the language, texts pass through in English.
    return language_ ? language_->text(english) : english;
}

void UiRenderer::drawText(const std::string& english, const ScreenRect& rect, float pixels, TextAlignment alignment,
                          Color color, Color outline, const std::string& owner) {
    // Returns before anything is recorded, so a skipped text leaves no entry in textLines_ either.
    if (english.empty() || pixels < 1) return;
    // Measured and drawn in the player's language; the model keeps its English.
    const std::string text = shown(english);
    const FittedText fitted = fitText(font_, text, rect.size(), pixels, textScale_);
    const std::vector<std::string>& lines = fitted.lines;
    // From here on the fitted size replaces the asked one, so line height, ascent and widths agree
    // with the line breaks that were chosen.
    pixels = fitted.pixels;
    const float lineHeight = font_.lineHeight(pixels);
    const float block = lineHeight * static_cast<float>(lines.size());
    // Relies on the alignment values running row by row, three to a row: 5 gives column 5 % 3 = 2
    // and row 5 / 3 = 1, the right end of the middle row.
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 top, 1 middle, 2 bottom
    // The top edge of the whole block of lines. In a rect from y 100 to 200 a block 40 high starts
    // at 200 for the top row, 170 for the middle and 140 for the bottom.
    float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + block * 0.5f : rect.min.y + block;
    // Labels round to whole pixels; glyphs between pixels look blurred.
    top = std::round(top);
    const float ascent = font_.ascent(pixels);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float w = font_.width(lines[i], pixels);
        const float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - w * 0.5f : rect.max.x - w;
        // Steps down one line height per line, then by the ascent to the baseline: with top 170,
        // line height 20 and ascent 15 the baselines are 155 and 135.
        const float baseline = top - static_cast<float>(i) * lineHeight - ascent;
        // One member buffer serves all lines, which saves an allocation for each; it must be
        // emptied or the last line's glyphs would be drawn again.
        glyphs_.clear();
        const unsigned texture = font_.layoutLine(lines[i], pixels, Vec2(std::round(x), std::round(baseline)), glyphs_);
        // The ink box grows from the first glyph, so a line that yields none must be skipped:
        // front() on an empty vector is undefined.
        if (!glyphs_.empty()) {
            ScreenRect ink{glyphs_.front().min, glyphs_.front().max};
            for (const GlyphQuad& g : glyphs_) ink = {glm::min(ink.min, g.min), glm::max(ink.max, g.max)};
            textLines_.push_back({lines[i], ink, owner});
        }
        if (outline.a > 0) {
            // The letters stamped in the rim colour round their place, then
            // the letters themselves on top.
            const float rim = std::max(1.0f, std::round(pixels / 14.0f));
            // One offset for each side and corner. At 40 pixels the rim is round(40 / 14) = 3, and
            // below 21 pixels it is 1. An outlined glyph costs nine quads in all, eight here and
            // one for the letter.
            const Vec2 around[8] = {{-rim, 0},    {rim, 0},    {0, -rim},   {0, rim},
                                    {-rim, -rim}, {rim, -rim}, {-rim, rim}, {rim, rim}};
            for (const Vec2& d : around)
                for (const GlyphQuad& g : glyphs_) {
                    UiQuad q;
                    q.rect = {g.min + d, g.max + d};
                    q.uvMin = g.uvMin;
                    q.uvMax = g.uvMax;
                    // The rim takes the text's alpha too, so a fading label fades together with
                    // its outline.
                    q.color = {outline.r, outline.g, outline.b, outline.a * color.a};
                    painter_.add(q, texture);
                }
        }
        for (const GlyphQuad& g : glyphs_) {
            UiQuad q;
            q.rect = {g.min, g.max};
            q.uvMin = g.uvMin;
            q.uvMax = g.uvMax;
            q.color = color;
            painter_.add(q, texture);
        }
    }
}

void UiRenderer::drawRoundedRect(const ScreenRect& rect, float radius, Color color) {
    UiQuad q;
    q.rect = rect;
    q.shape = UiShape::RoundedRect;
    q.radius = radius;
    q.color = color;
    painter_.add(q, textures_.uiWhite());
}

// Three layers from one reused quad: the dim track, the green filled part, then the knob. What a
// layer doesn't set again carries over from the one before.
void UiRenderer::drawSlider(const Slider& slider, const ScreenRect& rect, float scale) {
    const float t = slider.normalizedValue();
    // The bar is at most 16 canvas units thick and never thicker than its rect; half of that as
    // radius rounds the ends fully.
    const float h = std::min(rect.size().y, 16 * scale);
    const ScreenRect track{{rect.min.x, rect.center().y - h / 2}, {rect.max.x, rect.center().y + h / 2}};
    const float alpha = slider.interactable ? 1.0f : 0.5f;
    UiQuad q;
    q.rect = track;
    q.shape = UiShape::RoundedRect;
    q.radius = h / 2;
    q.color = {0.2f, 0.2f, 0.25f, 0.6f * alpha};
    painter_.add(q, textures_.uiWhite());
    // Only the right edge moves, so the fill starts where the track does: a track from x 100 to
    // 300 at t = 0.25 is filled up to 150.
    q.rect.max.x = track.min.x + (track.max.x - track.min.x) * t;
    q.color = {0.36f, 0.78f, 0.38f, alpha};
    // A fill of one pixel or less is left out, so a slider at its minimum shows no green sliver.
    if (q.rect.max.x > q.rect.min.x + 1) painter_.add(q, textures_.uiWhite());
    const float knob = std::min(rect.size().y, 36 * scale);
    // The knob's centre sits on the end of the fill. At t = 0 or 1 half of the knob therefore
    // reaches past the track.
    const Vec2 c(track.min.x + (track.max.x - track.min.x) * t, rect.center().y);
    q.rect = {c - Vec2(knob / 2), c + Vec2(knob / 2)};
    q.shape = UiShape::Ellipse;
    q.color = {1, 1, 1, alpha};
    painter_.add(q, textures_.uiWhite());
}

ScreenRect UiRenderer::miniMapRect(const MiniMap& map, const Vec2& screen) {
    // A map that the layout can place keeps its laid-out rect; the corner below is the fallback.
    if (auto placed = UiLayout::screenRect(map.gameObject(), screen)) return *placed;
    // Not on a canvas: the top-right corner, as phones show it.
    const Vec2 size = map.mapSize * (screen.y / 720.0f);
    const float margin = 16 * screen.y / 720.0f;
    // Sizes are meant for a screen 720 high. At 1080 the factor is 1.5, so a map 200 wide becomes
    // 300 and the margin 24.
    return {{screen.x - margin - size.x, screen.y - margin - size.y}, {screen.x - margin, screen.y - margin}};
}

void UiRenderer::prepareMiniMaps(Engine& engine, const Vec2& screen) {
    // Keys are plain addresses, so the table is rebuilt from the live maps each time and no entry
    // outlasts its map.
    miniMapViews_.clear();
    forEachLive<MiniMap>(engine, [&](MiniMap& map) {
        const Vec2 size = miniMapRect(map, screen).size();
        // The longer side, rounded up, so the ground has at least one texel for a drawn pixel: a
        // rect of 210.3 by 180 asks for 211.
        const int pixels = static_cast<int>(std::ceil(std::max(size.x, size.y)));
        miniMapViews_[&map] = miniMapView_.render(engine, map, pixels);
    });
    // Called once after all maps, and also when there were none.
    miniMapView_.endFrame();
}

// Layers from back to front: a dark backing, the rendered ground inset by the border, a white rim,
// then the markers. Without a view from prepareMiniMaps the ground is skipped and the rest still
// shows.
void UiRenderer::drawMiniMaps(Engine& engine, const Vec2& screen) {
    forEachLive<MiniMap>(engine, [&](MiniMap& map) {
        const float scale = canvasScale(map.gameObject(), screen);
        const ScreenRect rect = miniMapRect(map, screen);
        const UiShape shape = map.round ? UiShape::Ellipse : UiShape::RoundedRect;
        const float border = 3 * scale;
        UiQuad back;
        back.rect = rect;
        back.shape = shape;
        back.radius = 12 * scale;
        back.color = {0.1f, 0.15f, 0.2f, 0.55f};
        painter_.add(back, textures_.uiWhite());
        if (auto it = miniMapViews_.find(&map); it != miniMapViews_.end()) {
            const MiniMapView::View& view = it->second;
            UiQuad ground = back;
            ground.rect = {rect.min + Vec2(border), rect.max - Vec2(border)};
            // The view covers the map's whole reach; the inset trims the
            // same share off its sides, so icons and ground stay in register.
            const Vec2 trim = Vec2(border) / glm::max(rect.size(), Vec2(1)) * (view.uvMax - view.uvMin);
            // With a 3 pixel border on a 200 pixel map and uv from 0 to 1, the trim is 0.015 and
            // the ground samples 0.015 to 0.985. Scaling by the uv span keeps this right when the
            // view fills just part of its texture.
            ground.uvMin = view.uvMin + trim;
            ground.uvMax = view.uvMax - trim;
            ground.color = {1, 1, 1, 0.92f};
            painter_.add(ground, view.texture);
        }
        // Giving the backing quad a border turns it into the rim, in the same shape and place,
        // over the edge of the ground.
        back.border = border;
        back.color = {1, 1, 1, 0.9f};
        painter_.add(back, textures_.uiWhite());
        // Marker offsets are in the map's own pixels; the drawn map may be scaled.
        const Vec2 k = rect.size() / glm::max(map.mapSize, Vec2(1));
        for (const MiniMapMarker& m : map.markers()) {
            const Vec2 c = rect.center() + m.position * k;
            const Vec2 half = m.size * k * 0.5f;
            const std::string sprite = m.icon.name.empty() ? "Circle" : m.icon.name;
            // A plain shape gets the dark rim the painted markers have, so it
            // reads by its outline on any ground, not by its colour alone.
            if (sprites_.look(sprite).texture == textures_.uiWhite()) {
                const Vec2 rim(std::max(1.5f, 2 * scale));
                drawSprite(sprite, {c - half - rim, c + half + rim}, Color{0.1f, 0.1f, 0.16f, 1}, m.rotation);
            }
            drawSprite(sprite, {c - half, c + half}, m.color, m.rotation);
        }
    });
}

void UiRenderer::drawCurrency(Engine& engine, const Vec2& screen) {
    forEachLive<CurrencyCollectEffect>(engine, [&](CurrencyCollectEffect& effect) {
        const float scale = screen.y / 720.0f;
        // Only the size follows the screen height; item positions are used as they come, in screen
        // pixels.
        const Vec2 half = effect.itemSize * scale * 0.5f;
        const std::string sprite = effect.itemSprite.name.empty() ? "icon_coin" : effect.itemSprite.name;
        for (const auto& item : effect.itemsInFlight()) {
            // Items swell a little mid-flight, so they read as coming closer.
            const float grow = 1.0f + 0.25f * std::sin(item.progress * 3.14159f);
            drawSprite(sprite, {item.position - half * grow, item.position + half * grow}, Color{});
        }
    });
}

void UiRenderer::drawAdverts(Engine& engine, const Vec2& screen) {
    // Any other network, or none at all, leaves a null pointer here and nothing is drawn.
    auto* network = dynamic_cast<SimulatedAdNetwork*>(engine.findService<AdNetwork>());
    if (!network) return;
    const AdOverlay overlay = network->overlay();
    const float s = AdOverlayLayout::pointScale(screen);
    for (const auto& banner : overlay.banners) {
        const ScreenRect r = AdOverlayLayout::banner(banner, screen);
        UiQuad q;
        q.rect = r;
        q.color = {0.98f, 0.98f, 0.95f, 1};
        painter_.add(q, textures_.uiWhite());
        q.border = 2;
        q.color = {0.3f, 0.3f, 0.3f, 1};
        painter_.add(q, textures_.uiWhite());
        drawText("Test advert", r, std::min(r.size().y * 0.4f, 22 * s), TextAlignment::Center, {0.2f, 0.2f, 0.2f, 1});
    }
    // Banners are already added by now, so a full-screen advert covers them.
    if (!overlay.screen) return;
    const auto& ad = *overlay.screen;
    UiQuad q;
    q.rect = {{0, 0}, screen};
    // Opaque, as a real advert is: the world under it need not be drawn.
    q.color = {0.08f, 0.09f, 0.14f, 1};
    painter_.add(q, textures_.uiWhite());
    const ScreenRect card{{screen.x * 0.2f, screen.y * 0.2f}, {screen.x * 0.8f, screen.y * 0.8f}};
    drawRoundedRect(card, 24 * s, {0.98f, 0.62f, 0.2f, 1});
    const float title = 40 * s;
    drawText("Test advert", {card.min, {card.max.x, card.max.y - 20 * s}}, title, TextAlignment::Top, {1, 1, 1, 1});
    drawText(formatName(ad.format), card, 26 * s, TextAlignment::Center, {1, 1, 1, 0.9f});
    std::string status;
    if (!ad.closable) {
        // Rounding up shows 3 for 2.1 seconds left, and 0 appears only once the time has run out;
        // the clamp keeps a negative countdown from showing.
        const int seconds = static_cast<int>(std::ceil(std::max(ad.countdown, 0.0)));
        status = (ad.format == AdvertFormat::Interstitial ? "Close in " : "Reward in ") + std::to_string(seconds);
    } else {
        status = ad.rewarded ? "Reward earned" : "You may close the advert";
    }
    drawText(status, {card.min + Vec2(0, 24 * s), card.max}, 28 * s, TextAlignment::Bottom, {1, 1, 1, 1});
    if (ad.closable) {
        const ScreenRect close = AdOverlayLayout::closeButton(screen);
        UiQuad b;
        b.rect = close;
        b.shape = UiShape::Ellipse;
        b.color = {1, 1, 1, 0.95f};
        painter_.add(b, textures_.uiWhite());
        // A quarter off each side leaves the cross at half the button's size, in its middle.
        const Vec2 inset = close.size() * 0.25f;
        drawSprite("icon_close", {close.min + inset, close.max - inset}, {0.1f, 0.1f, 0.12f, 1});
    }
}

void UiRenderer::drawToasts(Engine& engine, const Vec2& screen, float dt) {
    auto* service = engine.findService<Notifications>();
    if (!service) return;
    const float s = screen.y / 720.0f;
    float top = screen.y - 16 * s;
    // Inside this method the set hides the member function of the same name.
    std::set<std::int64_t> shown;
    for (const Notification& n : service->delivered()) {
        // An id seen for the first time gets an entry at age zero.
        float& age = toastAge_[n.id];
        age += dt;
        shown.insert(n.id);
        if (age > kToastSeconds) {
            service->dismiss(n.id);
            continue;
        }
        // In from above over a quarter second, out the same way.
        const float slide = std::min({age / 0.25f, (kToastSeconds - age) / 0.25f, 1.0f});
        const float h = 84 * s, w = std::min(screen.x - 32 * s, 520 * s);
        // The lower edge: at slide 0 the box sits wholly above `top`, at 1 wholly below it.
        const float y = top - h * slide;
        const ScreenRect r{{(screen.x - w) / 2, y}, {(screen.x + w) / 2, y + h}};
        drawRoundedRect(r, 16 * s, {1, 1, 1, 0.96f * slide});
        drawSprite("icon_gift", {r.min + Vec2(14 * s, 14 * s), r.min + Vec2(70 * s, 70 * s)}, Color{1, 1, 1, slide});
        const ScreenRect textArea{{r.min.x + 84 * s, r.min.y + 8 * s}, {r.max.x - 12 * s, r.max.y - 8 * s}};
        drawText(n.title, textArea, 24 * s, TextAlignment::TopLeft, {0.1f, 0.1f, 0.15f, slide});
        drawText(n.text, textArea, 18 * s, TextAlignment::BottomLeft, {0.3f, 0.3f, 0.35f, slide});
        // Toasts stack downward from where this one is now, so the next moves along as it slides.
        // On a 720 high screen a settled first toast spans 704 to 620 and the next starts at 610.
        top = y - 10 * s;
    }
    // Drops the ages of notifications no longer delivered, so the map doesn't grow; an id that
    // returns after such a pass starts again from zero.
    std::erase_if(toastAge_, [&](const auto& entry) { return !shown.contains(entry.first); });
}

void UiRenderer::drawStick(const TouchStick& stick, const Vec2& screen) {
    if (!stick.active()) return;
    const float r = TouchStick::radius(screen);
    UiQuad q;
    q.shape = UiShape::Ellipse;
    q.rect = {stick.centre() - Vec2(r), stick.centre() + Vec2(r)};
    q.color = {1, 1, 1, 0.22f};
    painter_.add(q, textures_.uiWhite());
    q.border = 3;
    q.color = {1, 1, 1, 0.6f};
    painter_.add(q, textures_.uiWhite());
    // Back to a filled shape: the border set for the ring would otherwise hollow out the knob.
    q.border = 0;
    q.rect = {stick.knob() - Vec2(r * 0.45f), stick.knob() + Vec2(r * 0.45f)};
    q.color = {1, 1, 1, 0.85f};
    painter_.add(q, textures_.uiWhite());
}

void UiRenderer::drawFocusRing(Engine& engine, const Vec2& screen) {
    const UiFocus* focus = engine.findService<UiFocus>();
    SceneObject* focused = focus && focus->ringShown() ? focus->focused() : nullptr;
    const auto placed = focused ? UiLayout::screenRect(*focused, screen) : std::nullopt;
    if (!placed) return;
    // White inside a dark rim, a little outside the control: it reads on
    // any colour, by its shape alone.
    const float scale = canvasScale(*focused, screen);
    const float gap = std::max(3.0f, 6 * scale);
    const float width = std::max(3.0f, 5 * scale);
    UiQuad ring;
    ring.shape = UiShape::RoundedRect;
    // At scale 1 the gap is 6 and the width 5. The dark ring runs from 11 pixels outside the
    // control in to 4, the white one from 10 to 5, which leaves a pixel of dark on either side of
    // the white.
    ring.rect = {placed->min - Vec2(gap + width), placed->max + Vec2(gap + width)};
    ring.radius = 16 * scale + gap + width;
    ring.border = width + 2;
    ring.color = {0.05f, 0.06f, 0.12f, 0.9f};
    painter_.add(ring, textures_.uiWhite());
    ring.rect = {placed->min - Vec2(gap + width - 1), placed->max + Vec2(gap + width - 1)};
    ring.border = width;
    ring.color = {1, 1, 1, 1};
    painter_.add(ring, textures_.uiWhite());
}

void UiRenderer::drawCaptions(Engine& engine, const Vec2& screen) {
    const Captions* captions = engine.findService<Captions>();
    if (!captions || captions->lines().empty()) return;
    // Sized as the UI is, on any window shape: the reference area's scale.
    const float s = std::min(screen.x / 1280.0f, screen.y / 720.0f);
    const float pixels = 28 * s;
    // The player's text scale is applied here for measuring, while drawText gets the unscaled size
    // because it enlarges the text itself; passing the scaled one would count it twice.
    const float lineBox = font_.lineHeight(pixels * textScale_) + 16 * s;
    const float width = std::min(screen.x - 32 * s, 760 * s);
    float bottom = screen.y * 0.06f;
    // The newest at the bottom, where the eye already is.
    for (auto it = captions->lines().rbegin(); it != captions->lines().rend(); ++it) {
        // Full strength until the last 0.3 seconds, then linear: 0.15 seconds left gives 0.5.
        const float fade = std::min(1.0f, it->secondsLeft / 0.3f);
        // Measured in the translated text, which is what gets drawn. A caption too long for the
        // cap is left to drawText to fit into the box.
        const float w = std::min(width, font_.width(shown(it->text), pixels * textScale_) + 40 * s);
        const ScreenRect box{{(screen.x - w) / 2, bottom}, {(screen.x + w) / 2, bottom + lineBox}};
        drawRoundedRect(box, 12 * s, {0.04f, 0.05f, 0.1f, 0.78f * fade});
        drawText(it->text, {box.min + Vec2(12 * s, 4 * s), box.max - Vec2(12 * s, 4 * s)}, pixels,
                 TextAlignment::Center, {1, 1, 1, fade});
        bottom = box.max.y + 8 * s;
    }
}

void UiRenderer::prepare(Engine& engine, glm::ivec2 screenSize) {
    const Vec2 screen(screenSize);
    // Set as build sets them: another scale or language would make glyphs for a text that isn't
    // the one drawn.
    textScale_ = engine.service<UiPreferences>().textScale();
    language_ = &engine.service<Language>();
    for (const UiDrawItem& item : UiLayout::shownGraphics(screen)) {
        if (auto* image = dynamic_cast<Image*>(item.graphic)) {
            // Called for its side effect, so the look is ready when build asks for it; the result
            // isn't needed.
            sprites_.look(image->sprite.name);
        } else if (auto* text = dynamic_cast<Text*>(item.graphic)) {
            // Fitted as drawText fits it, so the glyphs made are the ones it draws.
            const float pixels = static_cast<float>(text->fontSize) * item.scale;
            if (text->text.empty() || pixels < 1) continue;
            const FittedText fitted = fitText(font_, shown(text->text), item.rect.size(), pixels, textScale_);
            for (const std::string& line : fitted.lines) {
                glyphs_.clear();
                // The quads are thrown away, so any origin will do; laying the line out is what
                // makes its glyphs.
                font_.layoutLine(line, fitted.pixels, Vec2(0), glyphs_);
            }
        }
    }
    font_.upload();
}

void UiRenderer::draw(Engine& engine, glm::ivec2 screenSize, const UiPointerLook& pointer, float unscaledDt) {
    build(engine, screenSize, pointer, unscaledDt);
    submit();
}

void UiRenderer::submit() { painter_.end(); }

std::uint64_t UiRenderer::build(Engine& engine, glm::ivec2 screenSize, const UiPointerLook& pointer, float unscaledDt) {
    const Vec2 screen(screenSize);
    painter_.setOpaqueTexture(textures_.uiWhite());
    textLines_.clear();
    textScale_ = engine.service<UiPreferences>().textScale();
    language_ = &engine.service<Language>();
    prepareMiniMaps(engine, screen);
    painter_.begin(screenSize);
    // Sliders drawn along with a graphic in the loop below, so the later pass over all sliders
    // doesn't draw them twice.
    std::set<const Slider*> sliders;
    for (const UiDrawItem& item : UiLayout::shownGraphics(screen)) {
        UiGraphic& graphic = *item.graphic;
        SceneObject& object = graphic.gameObject();
        const float scale = item.scale;
        // Colour and rect are copies: the button looks below change what is drawn and leave the
        // model as it is.
        Color color = graphic.color;
        ScreenRect rect = item.rect;
        if (Button* button = buttonOf(object)) {
            // A disabled button never counts as held, so it neither darkens nor sinks.
            const bool held = pointer.held.get() == button && button->interactable;
            // A button with its own colour transition decides its tint itself; the two looks after
            // it are for buttons without one.
            if (button->colorTransition) {
                color = times(color, button->tint(held));
            } else if (!button->interactable) {
                const float grey = (color.r + color.g + color.b) / 3;
                // Colour (0.9, 0.6, 0.3) has mean 0.6 and becomes an even grey of 0.48, with alpha
                // cut to 0.6 of what it was.
                color = {grey * 0.8f, grey * 0.8f, grey * 0.8f, color.a * 0.6f};
            } else if (held) {
                color = shade(color, 0.82f);
            }
            if (held) {
                // A held button sinks a little, so the press reads at a glance.
                const Vec2 inset = rect.size() * 0.03f;
                // Three percent off each side, so a button 200 wide is drawn 188 wide around the
                // same centre.
                rect = {rect.min + inset, rect.max - inset};
            }
        }
        if (auto* image = dynamic_cast<Image*>(&graphic)) {
            const SpriteLook& look = sprites_.look(image->sprite.name);
            UiQuad q;
            q.rect = rect;
            q.color = color;
            q.shape = look.shape;
            // The look's radius and border are in canvas units, so they are scaled like the rect
            // to keep the corners in proportion.
            q.radius = look.radius * scale;
            q.border = look.border * scale;
            q.fill = image->fillMethod;
            q.fillAmount = image->fillAmount();
            q.fillOrigin = image->fillOrigin;
            q.fillClockwise = image->fillClockwise;
            unsigned texture = look.texture;
            if (auto* picture = object.getComponent<ScenePicture>(); picture && pictures_ && picture->isLive()) {
                // Until its picture is drawn the image shows a soft sky.
                texture = pictures_->textureFor(*picture, rect.size());
                if (!texture) {
                    texture = textures_.uiWhite();
                    q.color = times(q.color, Color{0.78f, 0.89f, 0.98f, 1});
                }
            }
            // A fill at zero adds no quad, while an image without a fill method is drawn whatever
            // its fill amount says.
            if (q.fill == FillMethod::None || q.fillAmount > 0) painter_.add(q, texture);
        } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
            drawText(text->text, rect, static_cast<float>(text->fontSize) * scale, text->alignment, color,
                     text->outline, object.path());
        }
        // Comes after the object's own graphic, so the bar lies over it and uses its rect, sunk or
        // not.
        if (auto* slider = object.getComponent<Slider>(); slider && slider->isLive()) {
            drawSlider(*slider, rect, scale);
            sliders.insert(slider);
        }
    }
    // Sliders without a graphic of their own still show as a bar.
    forEachLive<Slider>(engine, [&](Slider& slider) {
        if (sliders.contains(&slider)) return;
        if (auto rect = UiLayout::screenRect(slider.gameObject(), screen))
            drawSlider(slider, *rect, canvasScale(slider.gameObject(), screen));
    });
    // The order of these calls is the stacking order: adverts come last and cover everything, and
    // toasts lie over captions.
    drawFocusRing(engine, screen);
    drawMiniMaps(engine, screen);
    drawCurrency(engine, screen);
    if (pointer.stick) drawStick(*pointer.stick, screen);
    drawCaptions(engine, screen);
    // Toasts age by unscaled time, so they still leave on time when the game is paused or slowed.
    drawToasts(engine, screen, unscaledDt);
    drawAdverts(engine, screen);
    // Must follow the last drawText, since laying out text can make new glyphs, and come before
    // submit, which draws with them.
    font_.upload();
    DrawFingerprint f;
    f.add(painter_.fingerprint());
    // A minimap can be redrawn into the same texture and leave its quad unchanged, so the quads'
    // fingerprint alone could miss the new ground.
    f.add(miniMapView_.drawsMade());
    return f.value();
}

}  // namespace zuvy::frontend
