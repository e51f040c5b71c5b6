// Choosing the view each frame walks the loaded scenes; this is its cost in
// a scene of the story level's size.
#include <benchmark/benchmark.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/CameraSelector.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

namespace zuvy {

namespace {

// 15 activities of 200 objects each, every one with a start, win and lose
// rig, three level cameras and the director.
void buildLevel(Scene& scene) {
    for (int a = 0; a < 15; ++a) {
        SceneObject& activity = scene.createObject("Activity");
        for (int i = 0; i < 200; ++i) scene.createObject("Prop", &activity);
        for (int r = 0; r < 3; ++r) scene.createObject("CutCam", &activity).addComponent<CameraRig>().priority = r;
    }
    for (int c = 0; c < 3; ++c) scene.createObject("LevelCamera").addComponent<Camera>().depth = static_cast<float>(c);
    scene.createObject("CameraBrain").addComponent<CameraDirector>();
}

void BM_CurrentViewInStoryLevel(benchmark::State& state) {
    Engine engine;
    buildLevel(engine.scenes().createEmptyScene("bench"));
    for (auto _ : state) benchmark::DoNotOptimize(CameraSelector::currentView().position);
}
BENCHMARK(BM_CurrentViewInStoryLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace zuvy
BENCHMARK_MAIN();
