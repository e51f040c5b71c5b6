// The window build's frame cost on a busy scene: a few hundred shapes,
// characters, particles and a full menu over them, at 1280x720; and on each
// story level in play. Needs an X display (run under xvfb-run); on Mesa's
// software renderer the target is a median under 16 ms and under 150 MB
// resident.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/frontend/gl/ScenePictures.h"
#include "app/frontend/gl/WorldRenderer.h"
#include "app/frontend/window/FrontEnd.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"
#include "story/LevelController.h"

namespace {

using namespace zuvy;

// Position and scale are local, so with a parent they count from it and without one they are world
// values. The texture is set only when a name is given; otherwise the colour alone tells the
// shapes apart.
MeshRenderer& shape(Scene& s, const char* name, MeshPrimitive p, Vec3 at, Vec3 scale, Color c,
                    SceneObject* parent = nullptr, const char* texture = nullptr) {
    SceneObject& o = s.createObject(name, parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<MeshRenderer>();
    r.primitive = p;
    r.color = c;
    if (texture) r.setMainTexture(Texture{texture});
    return r;
}

// Both anchors get the same point, so the element hangs from one spot of its parent and size is
// its own size, not a margin. The position is an offset from that spot.
SceneObject& uiElement(Scene& s, const char* name, SceneObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject& o = s.createObject(name, &parent);
    auto& rect = o.addComponent<UiRect>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = pos;
    rect.sizeDelta = size;
    return o;
}

void buildBusyScene(Engine& engine) {
    Scene& s = engine.scenes().createEmptyScene("qwerty");
    SceneObject& cam = s.createObject("Main Camera");
    cam.transform().setPosition({0, 9, -22});
    cam.transform().setLocalEulerAngles({18, 0, 0});
    cam.addComponent<Camera>();
    shape(s, "Ground", MeshPrimitive::Plane, {0, 0, 0}, {12, 1, 12}, {1, 1, 1, 1}, nullptr, "grass");
    for (int i = 0; i < 12; ++i)
        shape(s, "Path", MeshPrimitive::Box, {0, 0.02f, -30.0f + 6 * i}, {3, 0.05f, 5.5f}, {1, 1, 1, 1}, nullptr,
              "path");
    // Trees and houses along the paths.
    for (int i = 0; i < 90; ++i) {
        const float x = (i % 2 ? 1.0f : -1.0f) * (5.0f + static_cast<float>(i % 7) * 4.0f);
        const float z = -35.0f + static_cast<float>(i) * 0.9f;
        SceneObject& tree = s.createObject("Tree");
        tree.transform().setPosition({x, 0, z});
        shape(s, "Trunk", MeshPrimitive::Cylinder, {0, 1, 0}, {0.4f, 1, 0.4f}, {1, 1, 1, 1}, &tree, "wood");
        shape(s, "Leaves", MeshPrimitive::Sphere, {0, 2.6f, 0}, {2, 2, 2}, {0.3f, 0.7f, 0.3f, 1}, &tree);
        shape(s, "Top", MeshPrimitive::Sphere, {0, 3.5f, 0}, {1.3f, 1.3f, 1.3f}, {0.35f, 0.75f, 0.3f, 1}, &tree);
    }
    for (int i = 0; i < 24; ++i) {
        const float x = (i % 2 ? 1.0f : -1.0f) * 14.0f;
        SceneObject& house = s.createObject("House");
        house.transform().setPosition({x, 0, -30.0f + static_cast<float>(i) * 2.6f});
        shape(s, "Walls", MeshPrimitive::Box, {0, 1.2f, 0}, {3, 2.4f, 2.2f}, {1, 1, 1, 1}, &house, "brick");
        shape(s, "Roof", MeshPrimitive::Box, {0, 2.7f, 0}, {3.3f, 0.6f, 2.5f}, {0.8f, 0.25f, 0.2f, 1}, &house);
        shape(s, "Door", MeshPrimitive::Box, {0, 0.6f, -1.11f}, {0.6f, 1.2f, 0.05f}, {0.4f, 0.25f, 0.1f, 1}, &house);
    }
    // Kids: capsule bodies in the six skins, heads, eyes, hair.
    const char* skins[] = {"skin_sunny", "skin_berry", "skin_mint", "skin_stars", "skin_stripes", "skin_gold"};
    for (int i = 0; i < 36; ++i) {
        SceneObject& kid = s.createObject("Kid");
        kid.transform().setPosition(
            {-9.0f + static_cast<float>(i % 9) * 2.2f, 0, -14.0f + static_cast<float>(i / 9) * 3.0f});
        SceneObject& body = s.createObject("Body", &kid);
        body.transform().setLocalPosition({0, 0.8f, 0});
        body.transform().setLocalScale({0.7f, 0.55f, 0.7f});
        body.addComponent<SkinnedMeshRenderer>().setMainTexture(Texture{skins[i % 6]});
        shape(s, "Head", MeshPrimitive::Sphere, {0, 1.75f, 0}, {0.6f, 0.6f, 0.6f}, {1, 0.85f, 0.7f, 1}, &kid);
        shape(s, "EyeL", MeshPrimitive::Sphere, {-0.12f, 1.8f, -0.27f}, {0.1f, 0.12f, 0.05f}, {0.1f, 0.1f, 0.1f, 1},
              &kid);
        shape(s, "EyeR", MeshPrimitive::Sphere, {0.12f, 1.8f, -0.27f}, {0.1f, 0.12f, 0.05f}, {0.1f, 0.1f, 0.1f, 1},
              &kid);
        shape(s, "Hair", MeshPrimitive::Sphere, {0, 1.95f, 0.05f}, {0.65f, 0.4f, 0.65f}, {0.3f, 0.15f, 0.05f, 1}, &kid);
    }
    // Props: balloons, marbles, crates, see-through glass.
    for (int i = 0; i < 60; ++i) {
        const Vec3 at(-12.0f + static_cast<float>(i % 12) * 2.1f, 1.5f + static_cast<float>(i % 3),
                      2.0f + static_cast<float>(i / 12) * 2.0f);
        shape(s, "Balloon", MeshPrimitive::Sphere, at, {0.6f, 0.75f, 0.6f},
              {0.9f, 0.2f + 0.1f * static_cast<float>(i % 5), 0.3f, 1});
        shape(s, "Crate", MeshPrimitive::Box, {at.x, 0.3f, at.z + 1}, {0.6f, 0.6f, 0.6f}, {1, 1, 1, 1}, nullptr,
              "wood");
    }
    for (int i = 0; i < 10; ++i)
        shape(s, "Glass", MeshPrimitive::Quad, {-6.0f + static_cast<float>(i) * 1.4f, 1.2f, -6}, {1.2f, 2, 1},
              {0.6f, 0.8f, 1, 0.4f});
    for (int i = 0; i < 4; ++i) {
        SceneObject& fx = s.createObject("Sparkles");
        fx.transform().setPosition({-6.0f + static_cast<float>(i) * 4, 1, -4});
        auto& p = fx.addComponent<ParticleEffect>();
        p.looping = true;
        p.rate = 40;
        p.color = {1, 0.9f, 0.3f, 1};
    }
    // The UI of a level: meter, buttons with labels, a panel of text.
    SceneObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    SceneObject& meter = uiElement(s, "Meter", canvas, {0.5f, 1}, {0, -50}, {500, 40});
    meter.addComponent<Image>().color = {0.1f, 0.1f, 0.1f, 0.6f};
    SceneObject& fill = uiElement(s, "Fill", meter, {0.5f, 0.5f}, {0, 0}, {490, 30});
    auto& fillImage = fill.addComponent<Image>();
    fillImage.color = {0.3f, 0.9f, 0.3f, 1};
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.setFillAmount(0.6f);
    for (int i = 0; i < 16; ++i) {
        SceneObject& b =
            uiElement(s, "Button", canvas, {0, 0},
                      {90.0f + static_cast<float>(i % 8) * 150, 60.0f + static_cast<float>(i / 8) * 110}, {130, 90});
        b.addComponent<Image>().sprite = Sprite{"Button"};
        b.addComponent<Button>();
        SceneObject& label = uiElement(s, "Label", b, {0.5f, 0.5f}, {0, 0}, {130, 90});
        auto& t = label.addComponent<Text>();
        t.text = "Level " + std::to_string(i + 1);
        t.fontSize = 26;
    }
    SceneObject& info = uiElement(s, "Info", canvas, {1, 1}, {-200, -120}, {360, 200});
    info.addComponent<Image>().sprite = Sprite{"Panel"};
    SceneObject& words = uiElement(s, "Words", info, {0.5f, 0.5f}, {0, 0}, {340, 190});
    words.addComponent<Text>().text = "Collect the marbles before the bully catches you! Every marble fills the meter.";
    SceneObject& coin = uiElement(s, "Coin", canvas, {0, 1}, {60, -60}, {70, 70});
    coin.addComponent<Image>().sprite = Sprite{"icon_coin"};
}

// ZUVY_RENDER_SCALE=PERCENT or auto draws the world at that render scale
// (the frames here have a fixed game time, which alone would draw it whole).
void applyRenderScale(frontend::FrontEndConfig& config) {
    const char* scale = std::getenv("ZUVY_RENDER_SCALE");
    if (!scale) return;
    config.renderScale = std::string(scale) == "auto" ? 0.0f : static_cast<float>(std::atof(scale)) / 100.0f;
}

// Takes the number from the first status line that starts with field. The name must include its
// colon: strtol skips the blanks after it and stops at the unit, but would read 0 if it met the
// colon first. Gives -1 when the file or the line is absent.
long residentKb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::string(field).size(), nullptr, 10);
    return -1;
}

// The window as every measurement here opens it: no vsync to wait on, no
// sound, no log on the terminal, a fixed frame time so runs compare.
frontend::FrontEndConfig measuredWindow() {
    frontend::FrontEndConfig config;
    config.window.vsync = false;
    config.mute = true;
    config.logToStderr = false;
    config.fixedFrameTime = 1.0f / 60.0f;
    return config;
}

// The window opened, or the benchmark skipped with the reason.
std::unique_ptr<frontend::FrontEnd> openOrSkip(benchmark::State& state, const frontend::FrontEndConfig& config) {
    std::string why;
    auto fe = frontend::FrontEnd::open(config, why);
    if (!fe) state.SkipWithError(("no window: " + why).c_str());
    return fe;
}

void BM_BusySceneFrame(benchmark::State& state) {
    frontend::FrontEndConfig config = measuredWindow();
    config.emptyScene = true;  // the busy scene is built in code below
    applyRenderScale(config);
    auto fe = openOrSkip(state, config);
    if (!fe) return;
    buildBusyScene(fe->engine());
    for (int i = 0; i < 30; ++i) fe->step();  // warm: textures, font sizes, first frames
    const std::size_t first = fe->stepMillis().size();
    frontend::FrontEnd::StepTimes sum;
    for (auto _ : state) {
        fe->step();
        const auto& t = fe->lastTimes();
        sum.game += t.game;
        sum.world += t.world;
        sum.ui += t.ui;
        sum.present += t.present;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = sum.game / n;
    state.counters["world_ms"] = sum.world / n;
    state.counters["ui_ms"] = sum.ui / n;
    state.counters["present_ms"] = sum.present / n;
    std::vector<double> ms(fe->stepMillis().begin() + static_cast<std::ptrdiff_t>(first), fe->stepMillis().end());
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    state.counters["shapes"] = static_cast<double>(fe->world().stats().shapes);
    state.counters["draw_calls"] = static_cast<double>(fe->world().stats().drawCalls);
    state.counters["rss_MB"] = static_cast<double>(residentKb("VmRSS:")) / 1024.0;
    // ZUVY_KEEP_SHOTS=DIR keeps a picture of the scene measured.
    if (const char* dir = std::getenv("ZUVY_KEEP_SHOTS")) fe->capture().writePng(std::string(dir) + "/busy.png");
    state.counters["peak_rss_MB"] = static_cast<double>(residentKb("VmHWM:")) / 1024.0;
}
BENCHMARK(BM_BusySceneFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// A story level as the player sees it: started with the panel's start
// button and skip, then the girl running for the measured frames. The
// argument is the level index.
void BM_StoryLevelFrame(benchmark::State& state) {
    frontend::FrontEndConfig config = measuredWindow();
    config.scene = "qwerty";
    config.statics = {{"LevelController", "CurrentLevel", static_cast<int>(state.range(0))}};
    applyRenderScale(config);
    auto fe = openOrSkip(state, config);
    if (!fe) return;
    auto press = [&](const char* path) {
        SceneObject* object = fe->engine().scenes().findPath(path);
        Button* button = object ? object->getComponent<Button>() : nullptr;
        return button && UiEvents::press(*button);
    };
    fe->step();
    if (!press("Canvas/ActivityPanel/StartButton")) {
        state.SkipWithError("no start button to press");
        return;
    }
    fe->step();
    if (!press("Canvas/BasicControls/SkipButton")) {
        state.SkipWithError("no skip button to press");
        return;
    }
    // She runs round a circle of about 5 m near her start, a lap in 6 s, so
    // the level stays in view as a player sees it.
    Input& input = fe->engine().service<Input>();
    int frame = 0;
    auto run = [&] {
        const float angle = static_cast<float>(frame++) * (2 * 3.14159265f / 360.0f);
        input.setAxis("Horizontal", std::sin(angle));
        input.setAxis("Vertical", std::cos(angle));
        fe->step();
    };
    // Warm: textures, font sizes, first frames; on Auto also the seconds
    // the render scale takes to settle (a later start begins at it).
    const int warm = config.renderScale == 0.0f ? 300 : 30;
    for (int i = 0; i < warm; ++i) run();
    const std::size_t first = fe->stepMillis().size();
    for (auto _ : state) run();
    std::vector<double> ms(fe->stepMillis().begin() + static_cast<std::ptrdiff_t>(first), fe->stepMillis().end());
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    state.counters["shapes"] = static_cast<double>(fe->world().stats().shapes);
    state.counters["draw_calls"] = static_cast<double>(fe->world().stats().drawCalls);
    state.counters["rss_MB"] = static_cast<double>(residentKb("VmRSS:")) / 1024.0;
    state.counters["render_scale"] = fe->renderScale();
    if (const char* dir = std::getenv("ZUVY_KEEP_SHOTS"))
        fe->capture().writePng(std::string(dir) + "/level" + std::to_string(state.range(0)) + ".png");
}
BENCHMARK(BM_StoryLevelFrame)->DenseRange(0, 14)->Iterations(600)->Unit(benchmark::kMillisecond);

// The level pages of the real menu: the step that opens them (the story
// scene's copy made, the first picture drawn), then the steps that bring
// each next page with a picture of its own, then a page drawn before.
void BM_LevelPagePictures(benchmark::State& state) {
    frontend::FrontEndConfig config = measuredWindow();
    config.presses = {"Canvas/MainMenu/PlayButton", "Canvas/CharacterSelectPanel/SelectButton"};
    auto fe = openOrSkip(state, config);
    if (!fe) return;
    fe->engine().store().setInt("LevelCompleted", 14);
    // As long as a player takes to get to the episode's button: the menu
    // builds the story scene ahead meanwhile, a slice a frame, and makes
    // the copy its pictures are drawn from.
    for (int i = 0; i < 600 && (i < 60 || fe->pictures().preparing()); ++i) fe->step();
    // What that costs the menu's frames meanwhile (the first few are the start's own).
    std::vector<double> waiting(fe->stepMillis().begin() + 5, fe->stepMillis().end());
    std::sort(waiting.begin(), waiting.end());
    auto press = [&](const char* path) {
        UiEvents::press(*fe->engine().scenes().findPath(path)->getComponent<Button>());
        fe->step();
        return fe->stepMillis().back();
    };
    std::vector<double> opening, nextPage, drawnBefore;
    frontend::FrontEnd::StepTimes firstOpen;
    for (auto _ : state) {
        opening.push_back(press("Canvas/EpisodeSelectPanel/Episode1"));
        if (opening.size() == 1) firstOpen = fe->lastTimes();
        for (int page = 0; page < 4; ++page) nextPage.push_back(press("Canvas/LevelSelectPanel/NextButton"));
        for (int page = 0; page < 4; ++page) drawnBefore.push_back(press("Canvas/LevelSelectPanel/PrevButton"));
        press("Canvas/LevelSelectPanel/BackButton");
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    // Only the first opening builds the scene copy; later ones find their
    // pictures drawn.
    state.counters["first_open_ms"] = opening.front();
    // Where it goes: the frame (the press, the pages' layout), the world,
    // the UI (the pictures drawn among it), GL finishing the picture.
    state.counters["first_open_game_ms"] = firstOpen.game;
    state.counters["first_open_world_ms"] = firstOpen.world;
    state.counters["first_open_ui_ms"] = firstOpen.ui;
    state.counters["first_open_present_ms"] = firstOpen.present;
    state.counters["new_page_ms"] = median(nextPage);
    state.counters["drawn_page_ms"] = median(drawnBefore);
    state.counters["pictures"] = fe->pictures().drawnCount();
    state.counters["menu_median_ms"] = waiting[waiting.size() / 2];
    state.counters["menu_p95_ms"] = waiting[waiting.size() * 95 / 100];
    state.counters["menu_worst_ms"] = waiting.back();
    state.counters["rss_MB"] = static_cast<double>(residentKb("VmRSS:")) / 1024.0;
}
BENCHMARK(BM_LevelPagePictures)->Iterations(1)->Unit(benchmark::kMillisecond);

// Scene changes in the window, each the whole step that makes it (the
// press, the frame, the load at its end, the new scene's first picture):
// the menu's level pages to a level, a level to the next, a level to the
// menu. Medians over the iterations.
void BM_WindowSceneChanges(benchmark::State& state) {
    frontend::FrontEndConfig config = measuredWindow();
    auto fe = openOrSkip(state, config);
    if (!fe) return;
    fe->engine().store().setInt("LevelCompleted", 14);
    for (int i = 0; i < 10; ++i) fe->step();
    SceneManager& scenes = fe->engine().scenes();
    // The step in which the scene changed (a press may show a loading
    // panel first and load a frame later).
    // Where a level-to-level step goes: the frame with its load, the world
    // handed to GL, the UI, GL finishing and showing the picture.
    frontend::FrontEnd::StepTimes levelParts;
    auto changeStep = [&] {
        const std::uint64_t before = scenes.loadCount();
        for (int i = 0; i < 600 && scenes.loadCount() == before; ++i) fe->step();
        if (scenes.loadCount() == before) state.SkipWithError("the scene did not change");
        return fe->stepMillis().back();
    };
    auto press = [&](const char* path) {
        SceneObject* object = scenes.findPath(path);
        Button* button = object ? object->getComponent<Button>() : nullptr;
        if (!button) {
            state.SkipWithError((std::string("no button ") + path).c_str());
            return false;
        }
        UiEvents::press(*button);
        return true;
    };
    auto pressed = [&](const char* path) {
        if (press(path)) fe->step();
    };
    auto loaded = [&](const char* scene, int level) {
        LevelController::CurrentLevel = level;
        scenes.requestLoad(scene);
        return changeStep();
    };
    auto settle = [&] {
        for (int i = 0; i < 5; ++i) fe->step();
    };
    std::vector<double> menuToLevel, levelToLevel, levelToMenu;
    for (auto _ : state) {
        pressed("Canvas/MainMenu/PlayButton");
        pressed("Canvas/CharacterSelectPanel/SelectButton");
        pressed("Canvas/EpisodeSelectPanel/Episode1");
        settle();
        // As a level's button asks for it.
        menuToLevel.push_back(loaded("qwerty", 3));
        settle();
        levelToLevel.push_back(loaded("qwerty", 4));
        levelParts.game += fe->lastTimes().game;
        levelParts.world += fe->lastTimes().world;
        levelParts.ui += fe->lastTimes().ui;
        levelParts.present += fe->lastTimes().present;
        settle();
        levelToMenu.push_back(loaded("MainGUi", 4));
        settle();
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["menu_to_level_ms"] = median(menuToLevel);
    state.counters["level_to_level_ms"] = median(levelToLevel);
    state.counters["level_to_menu_ms"] = median(levelToMenu);
    const double n = static_cast<double>(state.iterations());
    state.counters["l2l_game_ms"] = levelParts.game / n;
    state.counters["l2l_world_ms"] = levelParts.world / n;
    state.counters["l2l_ui_ms"] = levelParts.ui / n;
    state.counters["l2l_present_ms"] = levelParts.present / n;
}
BENCHMARK(BM_WindowSceneChanges)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to main(), so it must stay outside the namespace. The benchmarks share one process, and
// memory kept from earlier ones counts in later figures; --benchmark_filter runs one alone.
BENCHMARK_MAIN();
