#include <cstdlib>
#include <map>

#include "WindowFixture.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/minimap/MiniMap.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLayout.h"

namespace zuvy::test {
namespace {

// Set ZUVY_KEEP_SHOTS to a folder to look at what the tests saw.
void keep(const frontend::ImageRgba& shot, const std::string& name) {
    if (const char* dir = std::getenv("ZUVY_KEEP_SHOTS")) shot.writePng(std::filesystem::path(dir) / name);
}

bool white(Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; }
bool gold(Rgb p) { return p.r > 200 && p.g > 160 && p.b < 90; }

// Where the story scene's minimap is drawn and how many pixels a metre makes on it.
struct MapOnScreen {
    Vec2 centre{0, 0};
    float radius = 0;
    float perMetre = 0;
    Vec2 at(float east, float north) const { return centre + Vec2(east, north) * perMetre; }
};

class MiniMapDrawingTest : public WindowTest {
protected:
    // Story level `level` past its panel and start cut-scene, as a player
    // gets there: the start and skip buttons pressed.
    bool play(int level) {
        frontend::FrontEndConfig config = baseConfig();
        config.scene = "qwerty";
        config.sceneFile.reset();
        config.statics.push_back({"LevelController", "CurrentLevel", level});
        config.fixedFrameTime = 1.0f / 60.0f;
        if (!open(config)) return false;
        steps(2);
        for (const char* path : {"Canvas/ActivityPanel/StartButton", "Canvas/BasicControls/SkipButton"}) {
            SceneObject* object = fe().engine().scenes().findPath(path);
            Button* button = object ? object->getComponent<Button>() : nullptr;
            if (!button || !UiEvents::press(*button)) {
                ADD_FAILURE() << "cannot press " << path;
                return false;
            }
            steps(2);
        }
        // The minimap shows from the first playing frame; a few more let the
        // icons register and the follow camera start easing in.
        steps(20);
        return true;
    }
    MapOnScreen map() {
        MapOnScreen out;
        const SceneObject* object = fe().engine().scenes().findPath("Canvas/Minimap/CanvasMiniMap");
        const MiniMap* overlay = object ? object->getComponent<MiniMap>() : nullptr;
        EXPECT_NE(overlay, nullptr);
        if (!overlay) return out;
        const auto rect = UiLayout::screenRect(*object, Vec2(fe().window().drawableSize()));
        EXPECT_TRUE(rect);
        if (!rect) return out;
        out.centre = rect->center();
        out.radius = rect->size().x / 2;
        out.perMetre = out.radius / overlay->range;
        return out;
    }
    // The share of the pixels within `radius` of `centre` that pass `test`.
    template <class F>
    static double shareNear(const frontend::ImageRgba& shot, Vec2 centre, float radius, F&& test) {
        int hits = 0, all = 0;
        for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y)
            for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius); ++x) {
                if (glm::distance(Vec2(x, y), centre) > radius) continue;
                ++all;
                if (test(pixel(shot, x, y))) ++hits;
            }
        return all ? static_cast<double>(hits) / all : 0;
    }
    // The ground under the icons is the level, not one flat disc: several
    // colours, none covering most of the map.
    static void expectVaried(const frontend::ImageRgba& shot, const MapOnScreen& m) {
        std::map<int, int> buckets;
        int all = 0;
        const float inner = m.radius * 0.8f;
        for (int y = static_cast<int>(m.centre.y - inner); y < static_cast<int>(m.centre.y + inner); y += 2)
            for (int x = static_cast<int>(m.centre.x - inner); x < static_cast<int>(m.centre.x + inner); x += 2) {
                if (glm::distance(Vec2(x, y), m.centre) > inner) continue;
                const Rgb p = pixel(shot, x, y);
                ++buckets[(p.r / 24) << 16 | (p.g / 24) << 8 | (p.b / 24)];
                ++all;
            }
        int largest = 0;
        for (const auto& [colour, count] : buckets) largest = std::max(largest, count);
        EXPECT_GT(buckets.size(), 8u);
        EXPECT_LT(static_cast<double>(largest) / std::max(all, 1), 0.7) << "the map is nearly one colour";
    }
};

TEST_F(MiniMapDrawingTest, TheTutorialGardenShowsFromAboveWithTheGirlAndTheMarkerOnIt) {
    if (!play(0)) return;
    const frontend::ImageRgba shot = fe().capture();
    keep(shot, "minimap-level1.png");
    const MapOnScreen m = map();
    expectVaried(shot, m);
    // The girl's white arrow in the middle, the marker's gold flag 16 m north
    // of her, and nothing gold where the flag would be if north were down.
    const float icon = m.radius * 0.1f;
    EXPECT_GT(shareNear(shot, m.centre, icon * 0.8f, white), 0.2);
    EXPECT_GT(shareNear(shot, m.at(0, 16), icon, gold), 0.1);
    EXPECT_EQ(shareNear(shot, m.at(0, -16), icon, gold), 0.0);

    // Walking 12.5 m north brings the flag to 3.5 m above the middle.
    fe().engine().service<Input>().setAxis("Vertical", 1);
    steps(150);
    fe().engine().service<Input>().setAxis("Vertical", 0);
    steps(1);
    const frontend::ImageRgba later = fe().capture();
    keep(later, "minimap-level1-walked.png");
    EXPECT_GT(shareNear(later, m.at(0, 3.5f), icon, gold), 0.1);
    EXPECT_EQ(shareNear(later, m.at(0, 16), icon, gold), 0.0);
}

// The other levels with a minimap show their own ground under the girl's arrow.
class MiniMapOfEachLevelTest : public MiniMapDrawingTest, public ::testing::WithParamInterface<int> {};

TEST_P(MiniMapOfEachLevelTest, ShowsTheLevelFromAboveUnderTheGirl) {
    if (!play(GetParam())) return;
    const frontend::ImageRgba shot = fe().capture();
    keep(shot, "minimap-level" + std::to_string(GetParam() + 1) + ".png");
    const MapOnScreen m = map();
    expectVaried(shot, m);
    EXPECT_GT(shareNear(shot, m.centre, m.radius * 0.08f, white), 0.2);
}

INSTANTIATE_TEST_SUITE_P(DeliveryLevels, MiniMapOfEachLevelTest, ::testing::Values(5, 8, 10));

}  // namespace
}  // namespace zuvy::test
