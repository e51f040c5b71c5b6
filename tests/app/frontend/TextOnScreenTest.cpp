// Every screen of the menu and of a level, drawn on a phone-shaped 720x1280
// window and on 1280x720 at the largest text size, in every language: no
// line of text may leave the screen or run into another line that shows,
// and in a language other than English every text drawn must have its
// translation. A line covered by a panel drawn over it does not show.
// ZUVY_KEEP_SHOTS=DIR keeps the pictures; a failing screen's picture is
// kept in the test's own folder.
#include <SDL.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "app/frontend/ui/UiRenderer.h"
#include "app/frontend/window/DesktopServices.h"
#include "challenge/myLevelController.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/store/Store.h"
#include "platform/text/Language.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLayout.h"
#include "story/LevelController.h"

namespace zuvy::test {
namespace {

// One case of the suite: the window to open and the settings written to the profile before the
// game starts. The language defaults to "en", so a case with only three numbers, such as
// Shape{720, 1280, 150}, runs in English.
struct Shape {
    int width;
    int height;
    int textSize;
    const char* language = "en";
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of Shape. A failing German case then reads "720x1280 text 150 de" rather than a
// dump of bytes.
void PrintTo(const Shape& s, std::ostream* out) {
    *out << s.width << "x" << s.height << " text " << s.textSize << " " << s.language;
}

std::string describe(const ScreenRect& r) {
    std::ostringstream out;
    out << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
    return out.str();
}

// The sides of the shared area, which come out negative when the rectangles are apart. Both must
// exceed one pixel, so lines that merely touch pass: x ranges 0 to 100 and 99 to 200 give a width
// of 1, which is no overlap.
bool overlap(const ScreenRect& a, const ScreenRect& b) {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 1 && h > 1;
}

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

class TextOnScreenTest : public WindowTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The game as a player with that text size starts it: the setting in
    // the profile, applied at start.
    bool start(const std::string& scene, std::optional<int> level = std::nullopt) {
        const Shape shape = GetParam();
        // One game at a time: the last one's engine and profile go first.
        fe_.reset();
        const auto profile = tempDir() / "profile.db";
        {
            // The block ends the store's life here before the game opens the same profile below.
            auto store = Store::open(profile, nullptr);
            store->setInt("TextSize", shape.textSize);
            store->setInt("firsttime", 1);
            store->setInt("LevelCompleted", 15);
            // The setting holds the language as a number, so the code from the case is converted
            // first.
            store->setInt("Language", Language::codeNumber(shape.language));
        }
        frontend::FrontEndConfig config = baseConfig();
        config.window.width = shape.width;
        config.window.height = shape.height;
        config.profile = profile;
        config.scene = scene;
        config.sceneFile.reset();
        // The level is handed over as a static of the class that runs the scene: start("gp", 2)
        // sets CurrentLevel of myLevelController, start("qwerty", 4) that of LevelController.
        // Without a level the statics of the base configuration stay as they are.
        if (level) config.statics = {{scene == "gp" ? "myLevelController" : "LevelController", "CurrentLevel", *level}};
        // A fixed frame length makes the screens the same on a slow and a fast machine. At 1/60
        // second, the 150 steps the tests take after ending a level are 2.5 seconds of play.
        config.fixedFrameTime = 1.0f / 60.0f;
        // A false result makes the calling test return before its first check.
        if (!open(config)) return false;
        frontend::installDesktopServices(fe().engine());
        // The scene gets a few frames to start and lay itself out before a test looks up objects
        // or reads text.
        steps(3);
        return true;
    }

    SceneObject* object(const std::string& path) { return fe().engine().scenes().findPath(path); }

    // Presses a button by its path through the UI's own events, then lets the result settle for
    // three frames. The ASSERT macros leave only this helper, so after a failed press the test
    // still goes on to its next line.
    void press(const std::string& path) {
        SceneObject* o = object(path);
        ASSERT_NE(o, nullptr) << path;
        Button* button = o->getComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        const PressResult result = UiEvents::press(*button);
        ASSERT_TRUE(result) << result.reason;
        steps(3);
    }

    // A label's line shows unless an opaque image drawn after its label covers it.
    bool covered(const std::string& owner, const ScreenRect& ink, const std::vector<UiDrawItem>& items) {
        // Text without an owner belongs to no label, so its place in the drawing order is unknown
        // and it counts as showing.
        if (owner.empty()) return false;
        bool after = false;
        // The items come in drawing order. Images before the label's own Text lie beneath it and
        // are passed over; only those after it can hide it. An owner that is not in the list is
        // never covered.
        for (const UiDrawItem& item : items) {
            if (!after) {
                after = dynamic_cast<Text*>(item.graphic) && item.graphic->gameObject().path() == owner;
                continue;
            }
            const auto* image = dynamic_cast<Image*>(item.graphic);
            // One image must hold the whole line: two panels that each hide half of it do not
            // count, nor does a dimming layer with an alpha below 0.9.
            if (image && image->color.a >= 0.9f && inside(ink, item.rect)) return true;
        }
        return false;
    }

    // Checks the screen as it stands, first its translations and then where its lines lie. No step
    // is taken in between, so the picture, the layout and the text lines describe the same moment.
    // Faults are reported without stopping, so one run lists them all.
    void checkScreen(const std::string& name) {
        const Shape shape = GetParam();
        // Names the screen in messages and in picture files, for instance
        // "menu-720x1280-text150-de".
        const std::string label = name + "-" + std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                                  "-text" + std::to_string(shape.textSize) + "-" + shape.language;
        Language& language = fe().engine().service<Language>();
        // Shows that the language in the profile took effect; otherwise the list of missing texts
        // would speak of another language.
        EXPECT_EQ(language.current(), shape.language) << label;
        for (const std::string& text : language.missing()) {
            // Stands when no Text on the screen carries the string. If several do, the loop keeps
            // the path of the last one drawn.
            std::string where = "the renderer's own text: an advert, a toast or a caption";
            for (const UiDrawItem& item : UiLayout::shownGraphics(Vec2(fe().window().drawableSize())))
                if (auto* t = dynamic_cast<Text*>(item.graphic); t && t->text == text) where = t->gameObject().path();
            ADD_FAILURE() << label << ": \"" << text << "\" (" << where << ") is drawn in English: assets/lang/"
                          << shape.language
                          << ".po has no entry for it (add it to assets/lang/texts.pot and every .po)";
        }
        // The next check names what was drawn after this one.
        language.set(language.current());
        const frontend::ImageRgba shot = fe().capture();
        if (const char* dir = std::getenv("ZUVY_KEEP_SHOTS"))
            shot.writePng(std::filesystem::path(dir) / (label + ".png"));
        // The drawable size is in pixels and can differ from the window's size on a dense display.
        // The screen rectangle and the layout both use it, so that they can be compared with the
        // ink of the lines.
        const Vec2 size(fe().window().drawableSize());
        const ScreenRect screen{{0, 0}, size};
        const std::vector<UiDrawItem> items = UiLayout::shownGraphics(size);
        std::vector<frontend::UiRenderer::TextLine> shown;
        for (const auto& line : fe().ui().textLines())
            if (!covered(line.owner, line.ink, items)) shown.push_back(line);
        // With nothing drawn, the loops below would find no fault and the screen would pass.
        EXPECT_FALSE(shown.empty()) << label << ": no text drawn";
        int faults = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const auto& a = shown[i];
            if (!inside(a.ink, screen)) {
                ADD_FAILURE() << label << ": \"" << a.text << "\" (" << a.owner << ") leaves the screen at "
                              << describe(a.ink);
                ++faults;
            }
            // Starting at i + 1 compares each pair once and no line with itself: four lines make
            // six pairs.
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const auto& b = shown[j];
                // The wrapped lines of one label may sit close together. Lines without an owner
                // share only an empty name, so they are still compared with each other.
                if (a.owner == b.owner && !a.owner.empty()) continue;
                if (!overlap(a.ink, b.ink)) continue;
                ADD_FAILURE() << label << ": \"" << a.text << "\" (" << a.owner << ") at " << describe(a.ink)
                              << " runs into \"" << b.text << "\" (" << b.owner << ") at " << describe(b.ink);
                ++faults;
            }
        }
        faults += lettersClearOfTheirBox(label, shown, items);
        // The count covers lines that lie wrongly, not missing translations, so a screen that only
        // lacks a translation leaves no picture here.
        if (faults > 0) shot.writePng(tempDir() / (label + ".png"));
    }

    // A label laid over the image it belongs to (a button's, a card's: its
    // own object's or its parent's) keeps its letters clear of that image's
    // sides, by an eighth of its font size: a long translation that only
    // just fits reads as running off the button.
    int lettersClearOfTheirBox(const std::string& label, const std::vector<frontend::UiRenderer::TextLine>& shown,
                               const std::vector<UiDrawItem>& items) {
        // All four maps are keyed by object path, and emplace keeps the first entry: where
        // siblings share a name, the first one drawn stands for them.
        std::map<std::string, ScreenRect> images;
        std::map<std::string, ScreenRect> texts;
        std::map<std::string, float> scales;
        std::map<std::string, int> sizes;
        for (const UiDrawItem& item : items) {
            const std::string path = item.graphic->gameObject().path();
            if (dynamic_cast<Image*>(item.graphic)) images.emplace(path, item.rect);
            if (auto* t = dynamic_cast<Text*>(item.graphic)) {
                texts.emplace(path, item.rect);
                sizes.emplace(path, t->fontSize);
                scales.emplace(path, item.scale);
            }
        }
        int faults = 0;
        for (const auto& line : shown) {
            const auto text = texts.find(line.owner);
            // Only lines that belong to a Text in the layout can have a box.
            if (text == texts.end()) continue;
            auto box = images.find(line.owner);
            if (box == images.end()) {
                // Without an image of its own the label looks one level up: a label at
                // "Canvas/Menu/Play/Label" is measured against "Canvas/Menu/Play". A path without
                // a slash has no parent to try.
                const auto slash = line.owner.rfind('/');
                if (slash == std::string::npos) continue;
                box = images.find(line.owner.substr(0, slash));
            }
            // A label whose own rectangle reaches beyond the image is taken as not laid on it and
            // has no margin to keep.
            if (box == images.end() || !inside(text->second, box->second)) continue;
            // The scale turns the font size into screen pixels: size 40 at scale 1.5 asks for
            // 0.125 * 40 * 1.5 = 7.5 pixels on each side.
            const float margin = 0.125f * static_cast<float>(sizes[line.owner]) * scales[line.owner];
            // Only the left and right are drawn in. A box from x = 100 to 400 with that margin
            // leaves 107.5 to 392.5, and the slack in inside() lets ink begin at 107.
            const ScreenRect clear{box->second.min + Vec2(margin, 0), box->second.max - Vec2(margin, 0)};
            if (inside(line.ink, clear)) continue;
            ADD_FAILURE() << label << ": \"" << line.text << "\" (" << line.owner << ") at " << describe(line.ink)
                          << " runs to the edge of its box at " << describe(box->second);
            ++faults;
        }
        return faults;
    }
};

// Walks the menu as a player would, so the order of presses matters: each button must be on the
// page that the presses before it have opened.
TEST_P(TextOnScreenTest, EveryMenuPageKeepsItsTextOnScreenAndApart) {
    if (!start("MainGUi")) return;
    checkScreen("menu");
    press("Canvas/MainMenu/PlayButton");
    checkScreen("skins");
    press("Canvas/CharacterSelectPanel/SelectButton");
    checkScreen("episodes");
    press("Canvas/EpisodeSelectPanel/Episode1");
    checkScreen("levels");
    // Three steps back undo the three forward, from the levels to the main menu where the settings
    // button is.
    press("Canvas/LevelSelectPanel/BackButton");
    press("Canvas/EpisodeSelectPanel/BackButton");
    press("Canvas/CharacterSelectPanel/BackButton");
    press("Canvas/MainMenu/SettingsButton");
    checkScreen("settings");
    press("Canvas/SettingsScreen/KeysButton");
    checkScreen("keys");
    press("Canvas/SettingsScreen/Keys/BackButton");
    press("Canvas/SettingsScreen/CloseButton");
    press("Canvas/MainMenu/ShopButton");
    checkScreen("shop");
}

TEST_P(TextOnScreenTest, ALevelKeepsItsTextOnScreenAndApartFromStartToReward) {
    if (!start("qwerty", 4)) return;
    checkScreen("level-panel");
    press("Canvas/ActivityPanel/StartButton");
    press("Canvas/BasicControls/SkipButton");
    checkScreen("level-play");
    press("Canvas/BasicControls/PauseButton");
    checkScreen("level-pause");
    press("Canvas/PausePanel/ResumeButton");
    // Ends the level from code instead of playing it through. False leads to the reward screen,
    // true to the failure screen checked in the next test.
    LevelController::Instance->EndLevel(false);
    steps(150);
    checkScreen("level-reward");
}

// Plays three games in one test, each start replacing the last. The controllers are read through
// Instance only after the start, so that they belong to the running game.
TEST_P(TextOnScreenTest, AFailedLevelAChallengeAndTheCarGameKeepTheirTextOnScreenAndApart) {
    if (!start("qwerty", 8)) return;
    press("Canvas/ActivityPanel/StartButton");
    LevelController::Instance->EndLevel(true);
    steps(150);
    checkScreen("level-fail");
    if (!start("gp", 2)) return;
    checkScreen("challenge-panel");
    press("Canvas/ActivityPanel/StartButton");
    checkScreen("challenge-play");
    myLevelController::Instance->EndLevel(true);
    steps(150);
    checkScreen("challenge-fail");
    if (!start("Car2dGame")) return;
    checkScreen("car");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextOnScreenTest,
                         ::testing::Values(Shape{720, 1280, 150}, Shape{1280, 720, 150}, Shape{720, 1280, 100}),
                         [](const ::testing::TestParamInfo<Shape>& p) {
                             // GoogleTest needs names that are unique within the suite and made of
                             // letters, digits and underscores: "720x1280Text150".
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height) + "Text" +
                                    std::to_string(p.param.textSize);
                         });

// German and French run long; every language must fit at the largest size.
INSTANTIATE_TEST_SUITE_P(Languages, TextOnScreenTest,
                         ::testing::Values(Shape{720, 1280, 150, "de"}, Shape{1280, 720, 150, "de"},
                                           Shape{720, 1280, 150, "fr"}, Shape{1280, 720, 150, "fr"},
                                           Shape{720, 1280, 150, "es"}, Shape{1280, 720, 150, "es"},
                                           Shape{720, 1280, 150, "pt_BR"}, Shape{1280, 720, 150, "pt_BR"},
                                           Shape{720, 1280, 150, "it"}, Shape{1280, 720, 150, "it"}),
                         [](const ::testing::TestParamInfo<Shape>& p) {
                             // The language must be part of the name here, since the cases differ
                             // by nothing else at a given window size. "pt_BR" is allowed because
                             // of its underscore.
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height) + "Text" +
                                    std::to_string(p.param.textSize) + p.param.language;
                         });

}  // namespace
}  // namespace zuvy::test
