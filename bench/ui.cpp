// The UI's per-frame costs: laying out a menu-sized tree for drawing, and
// hit-testing one click against it.
#include <benchmark/benchmark.h>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace zuvy {

namespace {

// Both benchmarks build the same menu in an empty scene before timing starts, then repeat one call
// against it. That call receives the screen size but not the scene, so the engine holding the menu
// has to outlive the loop. Each panel adds its own image plus an image and a text per button: 1 +
// 25 * 2 = 51 graphics, or 1020 over 20 panels.
constexpr int kPanels = 20;
constexpr int kButtonsPerPanel = 25;
const Vec2 kScreen{1920, 1080};

// Twenty stacked full-screen panels of 5x5 labelled buttons: about a
// thousand graphics, more than any of the game's menus shows at once.
void buildMenu(Scene& scene) {
    SceneObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    for (int p = 0; p < kPanels; ++p) {
        SceneObject& panel = scene.createObject("Panel", &canvas);
        auto& pr = panel.addComponent<UiRect>();
        pr.anchorMin = {0, 0};
        pr.anchorMax = {1, 1};
        pr.sizeDelta = {-40, -40};
        panel.addComponent<Image>();
        for (int b = 0; b < kButtonsPerPanel; ++b) {
            SceneObject& button = scene.createObject("Button", &panel);
            auto& r = button.addComponent<UiRect>();
            // Equal anchors pin the button to one point of its panel, with b % 5 as the column and
            // b / 5 as the row: button 7 gets (0.5, 0.3) and button 12 the middle, (0.5, 0.5).
            r.anchorMin =
                r.anchorMax = {0.1f + 0.2f * static_cast<float>(b % 5), 0.1f + 0.2f * static_cast<float>(b / 5)};
            r.sizeDelta = {160, 60};
            button.addComponent<Image>();
            button.addComponent<Button>();
            SceneObject& label = scene.createObject("Label", &button);
            label.addComponent<Text>().text = "Level";
        }
    }
}

void BM_LayOutMenuForDrawing(benchmark::State& state) {
    Engine engine;
    buildMenu(engine.scenes().createEmptyScene("bench"));
    // Lives outside the loop because items is gone by the time the counter is written.
    std::size_t graphics = 0;
    for (auto _ : state) {
        auto items = UiLayout::shownGraphics(kScreen);
        graphics = items.size();
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["graphics"] = static_cast<double>(graphics);
}
BENCHMARK(BM_LayOutMenuForDrawing)->Unit(benchmark::kMicrosecond);

void BM_ClickOnMenu(benchmark::State& state) {
    Engine engine;
    buildMenu(engine.scenes().createEmptyScene("bench"));
    // The point is half of kScreen each way, where button 12 of each stacked panel is anchored.
    for (auto _ : state) benchmark::DoNotOptimize(UiEvents::pointerClick({960, 540}, kScreen).hit);
}
BENCHMARK(BM_ClickOnMenu)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace zuvy
BENCHMARK_MAIN();
