// Each listed story level and daily challenge, started as a player starts
// it (the panel's start button, then skip), must show the girl in its start cut-scene and in its
// first playing frame, a picture that is more than one flat colour, and keep
// her in view while she runs. The list is a data file, so levels join it as they are built.
#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"

namespace zuvy::test {
namespace {

// A story level ("3") or a daily challenge ("challenge 2").
struct Listed {
    bool challenge = false;
    int number = 0;
    std::string name() const { return (challenge ? "Challenge" : "Level") + std::to_string(number); }
};

std::vector<Listed> listedLevels() {
    std::vector<Listed> levels;
    std::ifstream in(std::filesystem::path(ZUVY_FRONTEND_TEST_DATA) / "first_playing_frames.txt");
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Listed listed;
        std::string first;
        if (!(words >> first)) continue;
        if (first == "challenge") {
            listed.challenge = true;
            if (!(words >> first)) first.clear();
        }
        const int last = listed.challenge ? 4 : 14;
        try {
            listed.number = std::stoi(first);
        } catch (const std::exception&) {
            listed.number = -1;
        }
        if (listed.number < 0 || listed.number > last) {
            ADD_FAILURE() << "first_playing_frames.txt:" << lineNo << ": no "
                          << (listed.challenge ? "challenge " : "story level ") << first;
            continue;
        }
        levels.push_back(listed);
    }
    return levels;
}

// The share of the picture close to its most common colour.
double shareOfCommonestColour(const frontend::ImageRgba& image) {
    std::map<int, int> bins;
    const std::size_t count = image.pixels.size() / 4;
    for (std::size_t i = 0; i < count; ++i) {
        const auto* p = &image.pixels[i * 4];
        ++bins[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
    }
    int commonest = 0;
    for (const auto& [bin, n] : bins)
        if (n > bins[commonest]) commonest = bin;
    const int r = ((commonest >> 8) & 15) * 16 + 8, g = ((commonest >> 4) & 15) * 16 + 8, b = (commonest & 15) * 16 + 8;
    int near = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto* p = &image.pixels[i * 4];
        if (std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) <= 36) ++near;
    }
    return static_cast<double>(near) / static_cast<double>(count);
}

void setShown(SceneObject& girl, bool shown) {
    for (MeshRenderer* r : girl.getComponentsInChildren<MeshRenderer>()) r->visible = shown;
}

class FirstPlayingFrameTest : public WindowTest, public ::testing::WithParamInterface<Listed> {};

TEST_P(FirstPlayingFrameTest, ShowsTheGirlInAWorldOfMoreThanOneColour) {
    const Listed listed = GetParam();
    const std::string level = listed.name();
    frontend::FrontEndConfig config = baseConfig();
    config.scene = listed.challenge ? "gp" : "qwerty";
    config.sceneFile.reset();
    config.statics = {{listed.challenge ? "myLevelController" : "LevelController", "CurrentLevel", listed.number}};
    config.fixedFrameTime = 1.0f / 60.0f;
    if (!open(config)) return;
    auto press = [&](const char* path) {
        SceneObject* object = fe().engine().scenes().findPath(path);
        ASSERT_NE(object, nullptr) << path;
        Button* button = object->getComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        const PressResult result = UiEvents::press(*button);
        ASSERT_TRUE(result) << result.reason;
    };
    SceneObject* girl = fe().engine().scenes().findPath("Girl");
    ASSERT_NE(girl, nullptr);
    // The picture now, and how many of its pixels are hers.
    auto look = [&](const std::string& name, frontend::ImageRgba& shot) {
        shot = fe().capture();
        if (const char* dir = std::getenv("ZUVY_KEEP_SHOTS"))
            shot.writePng(std::filesystem::path(dir) / (level + name + ".png"));
        setShown(*girl, false);
        const frontend::ImageRgba withoutGirl = fe().capture();
        setShown(*girl, true);
        return differingPixels(shot, withoutGirl);
    };
    frontend::ImageRgba shot;
    steps(2);
    press("Canvas/ActivityPanel/StartButton");
    steps(2);
    const int inCutScene = look("-start", shot);
    EXPECT_GT(inCutScene, 150) << level << ": the start cut-scene does not show the girl (" << inCutScene
                               << " pixels of her show)";
    press("Canvas/BasicControls/SkipButton");
    steps(1);

    const int girlPixels = look("", shot);

    // Her figure, seen from the maze camera's height, is a few hundred pixels.
    EXPECT_GT(girlPixels, 150) << level << ": the girl is not on screen (" << girlPixels << " pixels of her show)";
    const double flat = shareOfCommonestColour(shot);
    EXPECT_LT(flat, 0.85) << level << ": the picture is nearly one colour (" << flat * 100 << " % of it is one colour)";

    // Half a second of running: the camera keeps her in view.
    fe().engine().service<Input>().setAxis("Vertical", 1);
    steps(30);
    frontend::ImageRgba running;
    EXPECT_GT(look("-running", running), 150) << level << ": she ran out of view";
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstPlayingFrameTest, ::testing::ValuesIn(listedLevels()),
                         [](const ::testing::TestParamInfo<Listed>& param) { return param.param.name(); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FirstPlayingFrameTest);

}  // namespace
}  // namespace zuvy::test
