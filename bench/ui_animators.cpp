// Headless frame rate of a busy scene: 500 UI elements and 200 animators,
// as a scenario run steps it. Scenario suites run thousands of frames per
// script, so the frame itself must stay far cheaper than a drawn one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace zuvy {

namespace {

namespace fs = std::filesystem;

constexpr int kUiElements = 500;
constexpr int kAnimators = 200;
constexpr int kFramesPerRun = 10000;

// A walk cycle with a clip event every second, driven by two parameters.
constexpr const char* kController = R"(parameters: {Run: false, Speed: 0, Jump: trigger}
start: Idle
states:
  - {name: Idle, length: 1.5, loop: true}
  - name: Walk
    length: 1
    loop: true
    events: [{time: 0.5, call: Step}]
  - {name: Hop, length: 0.4}
transitions:
  - {from: Idle, to: Walk, when: [Run]}
  - {from: Walk, to: Idle, when: [not Run]}
  - {from: any, to: Hop, when: [Jump]}
  - {from: Hop, to: Idle, when: [Speed < 0.5]}
)";

// An assets folder of its own, so the controller file is found by name.
struct BenchAssets {
    fs::path dir;
    BenchAssets() {
        dir = fs::temp_directory_path() / ("zuvy-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "animators");
        fs::create_directories(dir / "scenes" / "prefabs");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "animators" / "Kid.yaml") << kController;
    }
    ~BenchAssets() { fs::remove_all(dir); }
};

// Panels of buttons with labels and images, a few sliders, and a crowd of
// animated kids, about half of them running.
void buildScene(Scene& scene) {
    SceneObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    int elements = 0;
    for (int p = 0; elements < kUiElements; ++p) {
        SceneObject& panel = scene.createObject("Panel " + std::to_string(p), &canvas);
        panel.addComponent<UiRect>();
        panel.addComponent<Image>();
        ++elements;
        for (int b = 0; b < 8 && elements < kUiElements; ++b) {
            SceneObject& button = scene.createObject("Button", &panel);
            button.addComponent<UiRect>();
            button.addComponent<Image>().setFillAmount(0.5f);
            button.addComponent<Button>();
            SceneObject& label = scene.createObject("Label", &button);
            label.addComponent<UiRect>();
            label.addComponent<Text>().text = "Level " + std::to_string(b);
            elements += 2;
        }
        if (elements < kUiElements) {
            SceneObject& slider = scene.createObject("Slider", &panel);
            slider.addComponent<UiRect>();
            slider.addComponent<Slider>().setValue(0.3f);
            ++elements;
        }
    }
    for (int k = 0; k < kAnimators; ++k) {
        SceneObject& kid = scene.createObject("Kid " + std::to_string(k));
        kid.transform().setPosition(Vec3(static_cast<float>(k % 20), 0, static_cast<float>(k / 20)));
        Animator& animator = kid.addComponent<Animator>();
        animator.controller = "Kid";
        animator.setBool("Run", k % 2 == 0);
        animator.setFloat("Speed", static_cast<float>(k % 3));
    }
}

void BM_HeadlessFramesOfUiAndAnimators(benchmark::State& state) {
    BenchAssets assets;
    EngineConfig config;
    config.assetsDir = assets.dir;
    Engine engine(config);
    buildScene(engine.scenes().createEmptyScene("bench"));
    engine.frame(1.0f / 60.0f);  // first frames and controller files out of the way
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerRun; ++i) engine.frame(1.0f / 60.0f);
    }
    // A figure for animators that never found their controller would flatter us.
    const Animator* runner = engine.scenes().findPath("Kid 0")->getComponent<Animator>();
    if (runner->currentState() != "Walk") state.SkipWithError("the animators are not playing their controller");
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFramesPerRun, benchmark::Counter::kIsRate);
    state.counters["ui_elements"] = kUiElements;
    state.counters["animators"] = kAnimators;
}
BENCHMARK(BM_HeadlessFramesOfUiAndAnimators)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

}  // namespace zuvy
BENCHMARK_MAIN();
