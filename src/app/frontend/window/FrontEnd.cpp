#include "app/frontend/window/FrontEnd.h"

#include "app/frontend/window/SystemAllocations.h"

#include <SDL.h>
#include "app/frontend/gl/GlApi.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "app/StartPoint.h"
#include "app/StartScene.h"
#include "app/frontend/ui/FontAtlas.h"
#include "app/frontend/input/InputMapper.h"
#include "app/frontend/gl/ProgramLibrary.h"
#include "app/frontend/gl/ScenePictures.h"
#include "app/frontend/recording/SessionRecorder.h"
#include "app/frontend/gl/ShaderWarmup.h"
#include "app/frontend/ui/SpriteLibrary.h"
#include "app/frontend/audio/SynthSoundService.h"
#include "app/frontend/gl/TextureLibrary.h"
#include "app/frontend/ui/UiPainter.h"
#include "app/frontend/ui/UiRenderer.h"
#include "app/frontend/gl/WorldRenderer.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/camera/CameraSelector.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"
#include "platform/engine/WallClock.h"

namespace zuvy::frontend {

namespace {

// The frame a scene loads in runs at the scenario runner's default frame
// time, so a recording's `load` line replays it exactly.
constexpr float kLoadFrameTime = 1.0f / 60.0f;
constexpr int kBackgroundWaitMillis = 50;
// Pictures still drawn in the background after focus went: the paused look
// (a pause panel, buttons letting go) shows before drawing stops.
constexpr int kSettlingPictures = 10;

double millisBetween(std::uint64_t from, std::uint64_t to) {
    return static_cast<double>(to - from) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

FrontEnd::FrontEnd(const FrontEndConfig& config) : config_(config) {}

FrontEnd::~FrontEnd() {
    if (recorder_) finishRecording();
    // GL objects go while the context is current; the engine goes before
    // the window so that sound stops before SDL does.
    warmup_.reset();
    ui_.reset();
    pictures_.reset();
    world_.reset();
    sprites_.reset();
    font_.reset();
    textures_.reset();
    programs_.reset();
    input_.reset();
    engine_.reset();
    sound_.reset();
    window_.reset();
}

std::unique_ptr<FrontEnd> FrontEnd::open(const FrontEndConfig& config, std::string& whyNot) {
    // Fingers are handled as fingers; mouse events made from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    std::unique_ptr<FrontEnd> fe(new FrontEnd(config));
    fe->window_ = Window::open(config.window, whyNot);
    if (!fe->window_) return nullptr;
    // Not before there is a window: without one the game says so in one line, no sound system's words first.
    if (!config.mute) fe->sound_ = SynthSoundService::open();
    {
        // What the first picture draws with is made while the start scene
        // loads, what takes longest started first: the world's lit shapes,
        // then the UI's.
        std::vector<WarmUpDraw> draws = WorldRenderer::warmUpDraws();
        const std::vector<WarmUpDraw> ui = UiPainter::warmUpDraws();
        draws.insert(draws.begin() + 1, ui.begin(), ui.end());
        fe->warmup_ = ShaderWarmup::start(*fe->window_, draws, ProgramBinaryCache());
    }
    {
        const SystemAllocations system;
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    fe->start();
    return fe;
}

void FrontEnd::installServices() {
    engine_->service<Screen>().setSize(Vec2(window_->drawableSize()));
    // The device has been opening since before the window; the line saying there is none comes when it is known.
    if (sound_) engine_->install<SoundService>(std::move(sound_));
    // The window's network answers by itself; while recording, exactly as
    // `ads auto` makes a scenario's do, so the replay sees the same adverts.
    const bool replayable = config_.record.has_value();
    if (replayable && (config_.adsFill != 1.0 || config_.adsLatency != 0.0))
        engine_->log().write("recording: adverts fill at once, as a replay will");
    SimulatedAdNetwork::of(*engine_).configure(
        replayable ? AdSimulationSettings::automatic(1.0, 0.0)
                   : AdSimulationSettings::automatic(config_.adsFill, config_.adsLatency));
}

void FrontEnd::start() {
    TypeRegistry::resetStatics();
    EngineConfig ec;
    if (config_.assetsDir) ec.assetsDir = *config_.assetsDir;
    ec.profilePath = config_.profile;
    ec.logFile = config_.logFile;
    ec.logDetail = config_.logDetail;
    if (config_.logFile.empty() && config_.logToStderr) ec.logEcho = &std::cerr;
    engine_ = std::make_unique<Engine>(ec);
    installServices();

    std::vector<StartStatic> statics = config_.statics;
    addImplicitChallenge(config_.scene, engine_->store(), statics);
    std::vector<std::string> setup = {"ads auto"};
    if (config_.record) {
        // The calendar moves on with the recorded frames from now, as it
        // does in a scenario after `wallclock run`, so that the replay
        // meets the same dates.
        WallClock& calendar = engine_->service<WallClock>();
        const std::int64_t now = calendar.nowUnixSeconds();
        calendar.followFrames(now);
        setup.push_back("wallclock run \"" + SessionRecorder::utcTime(now) + "\"");
    }
    for (const auto& s : statics) {
        applyStartStatic(s);
        setup.push_back("set " + s.className + "." + s.field + " " + std::to_string(s.value));
    }
    std::string loadLine = "load " + config_.scene;
    if (config_.sceneFile) {
        // A scenario loads test scenes only from beside itself.
        loadLine = "load-file " + config_.sceneFile->filename().string() + " " + config_.scene;
    }
    if (config_.record) {
        recorder_ = std::make_unique<SessionRecorder>(*config_.record);
        recorder_->begin(*engine_, setup, loadLine);
    }
    if (config_.emptyScene) {
        engine_->scenes().createEmptyScene(config_.scene);
    } else if (const auto error = config_.sceneFile
                                      ? engine_->scenes().loadFile(*config_.sceneFile, config_.scene,
                                                                   SceneManager::buildIndexOf(config_.scene))
                                      : engine_->scenes().loadNow(config_.scene)) {
        // The log has the error already; on standard error it is said once.
        throw std::runtime_error("cannot start scene " + config_.scene +
                                 (engine_->log().toFile() ? ": " + *error : std::string("; the error is above")));
    }

    programs_ = std::make_unique<ProgramLibrary>();
    const std::filesystem::path assets = engine_->config().assetsDir;
    auto report = [this](const std::string& line) { engine_->log().write(line); };
    textures_ = std::make_unique<TextureLibrary>(assets / "textures", report);
    font_ = std::make_unique<FontAtlas>(ZUVY_FONT_FILE, *textures_);
    sprites_ = std::make_unique<SpriteLibrary>(assets / "sprites", *textures_, report);
    world_ = std::make_unique<WorldRenderer>(*textures_, *programs_);
    pictures_ = std::make_unique<ScenePictures>(*engine_, *world_);
    ui_ = std::make_unique<UiRenderer>(*textures_, *font_, *sprites_, *programs_);
    ui_->setPictures(pictures_.get());
    input_ = std::make_unique<InputMapper>(*engine_, recorder_.get());
    input_->setScreen(window_->drawableSize(), window_->windowSize());

    engine_->frame(kLoadFrameTime);
    // The start applied the stored settings; the command line's window wins over them.
    if (config_.windowFromCommandLine) windowRequestsSeen_ = engine_->service<Screen>().windowRequests();
    // The first picture draws with what the warm-up made. Its lit shapes,
    // listed first, take longest: while they are made, the UI's glyphs and
    // icons are, and the frame gets on up to its first shape.
    if (warmup_) {
        const bool shapesStillMade = warmup_->finish(*programs_, true);
        programs_->setMaker(
            [warmup = warmup_.get()](const ProgramSource& source, ProgramLibrary& into) { return warmup->handOver(source, into); });
        if (shapesStillMade) ui_->prepare(*engine_, window_->drawableSize());
    }
    draw(kLoadFrameTime);
    window_->swap();
    if (warmup_) {
        programs_->setMaker(nullptr);
        warmup_->finish(*programs_);
        warmup_.reset();
    }
    framesRun_ = 1;
    clock_.tick();
}

void FrontEnd::draw(float dt) {
    const glm::ivec2 size = window_->drawableSize();
    const CameraView view = CameraSelector::currentView();
    const std::uint64_t begin = SDL_GetPerformanceCounter();
    pictures_->update(size);
    world_->draw(*engine_, view, size, dt * engine_->clock().timeScale());
    const std::uint64_t worldDone = SDL_GetPerformanceCounter();
    times_.world = millisBetween(begin, worldDone);
    UiPointerLook look;
    look.held = input_->heldButton();
    look.stick = &input_->stick();
    ui_->draw(*engine_, size, look, dt);
    times_.ui = millisBetween(worldDone, SDL_GetPerformanceCounter());
}

void FrontEnd::followWindowRequests() {
    const Screen& screen = engine_->service<Screen>();
    if (screen.windowRequests() == windowRequestsSeen_) return;
    windowRequestsSeen_ = screen.windowRequests();
    const Screen::WindowMode& mode = screen.windowMode();
    window_->setMode(mode.fullscreen, glm::ivec2(mode.size));
}

bool FrontEnd::focused() const { return input_->focused(); }

bool FrontEnd::step() {
    if (quit_) return false;
    followWindowRequests();
    // In the background the game is paused and nothing new would be seen:
    // frames run a few times a second for the services, and a picture is
    // drawn only when the window system asks for one and for a moment after
    // focus went (the paused look settling in).
    const bool background = !input_->focused() || window_->hidden();
    // (A browser paces the frames itself and gives a hidden page none.)
    if (background && !kGlEs) {
        const SystemAllocations system;
        SDL_WaitEventTimeout(nullptr, kBackgroundWaitMillis);
    }
    const std::uint64_t begin = SDL_GetPerformanceCounter();
    const glm::ivec2 size = window_->drawableSize();
    input_->setScreen(size, window_->windowSize());
    engine_->service<Screen>().setSize(Vec2(size));
    SDL_Event event;
    for (;;) {
        {
            // The window system's bus and input methods answer inside the poll.
            const SystemAllocations system;
            if (!SDL_PollEvent(&event)) break;
        }
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_FOCUS_GAINED: settlingPictures_ = kSettlingPictures; break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: settlingPictures_ = std::max(settlingPictures_, 1); break;
                default: break;
            }
        }
        if (!input_->handle(event)) quit_ = true;
    }
    if (quit_) return false;
    pressNext();
    input_->beforeFrame();
    if (config_.startPlaying) autoStart_.step(*engine_);
    const float played = config_.fixedFrameTime ? *config_.fixedFrameTime : clock_.tick();
    // Out of focus the game is suspended, as a phone suspends an app in the
    // background: frames still run, for the services (a notification due
    // now is still delivered), but no game time passes, so no countdown,
    // delayed call or physics moves on. A recording leaves such frames out:
    // nothing happened in them to replay.
    const float dt = input_->focused() ? played : 0.0f;
    engine_->frame(dt);
    input_->afterFrame();
    if (recorder_ && dt > 0) recorder_->frame(dt);
    ++framesRun_;
    times_.game = millisBetween(begin, SDL_GetPerformanceCounter());
    const bool screenshotDue = config_.screenshot && engine_->clock().unscaledTime() + 1e-9 >= config_.screenshotAt;
    if (config_.frames && framesRun_ >= *config_.frames) quit_ = true;
    if (background && settlingPictures_ == 0 && !screenshotDue) return !quit_;
    if (settlingPictures_ > 0) --settlingPictures_;
    draw(dt);
    const std::uint64_t drawn = SDL_GetPerformanceCounter();
    if (screenshotDue) {
        if (!capture().writePng(*config_.screenshot))
            throw std::runtime_error("cannot write the screenshot " + config_.screenshot->string());
        quit_ = true;
    }
    window_->swap();
    ++picturesShown_;
    const std::uint64_t end = SDL_GetPerformanceCounter();
    times_.present = millisBetween(drawn, end);
    stepMillis_.push_back(millisBetween(begin, end));
    // The browser paces frames itself (one an animation frame); waiting here
    // would only hold its one thread.
    if (!quit_ && !background && !kGlEs) {
        pacer_.setRate(rateWanted());
        pacer_.afterSwap();
    }
    return !quit_;
}

double FrontEnd::rateWanted() const {
    if (!config_.window.vsync || config_.fixedFrameTime) return 0;
    switch (config_.pacing.value_or(engine_->service<Screen>().pacing())) {
        case Screen::Pacing::Display: return window_->refreshRate();
        case Screen::Pacing::BatterySaver: return std::min(30.0, window_->refreshRate());
        case Screen::Pacing::Unlimited: return 0;
    }
    return 0;
}

void FrontEnd::pressNext() {
    if (pressed_ >= config_.presses.size()) return;
    const std::string& path = config_.presses[pressed_++];
    SceneObject* object = engine_->scenes().findPath(path);
    Button* button = object ? object->getComponent<Button>() : nullptr;
    if (!button) throw std::runtime_error("--press: no button at '" + path + "'");
    // The same way in as a tap, so a recording writes it down too.
    if (const PressResult result = UiEvents::press(*button); !result) {
        throw std::runtime_error("--press: " + result.reason);
    } else if (recorder_) {
        recorder_->press(*object);
    }
}

int FrontEnd::run() {
    while (step()) {
    }
    finishRecording();
    return 0;
}

ImageRgba FrontEnd::capture() {
    const glm::ivec2 size = window_->drawableSize();
    draw(0);
    glFinish();
    ImageRgba image(size.x, size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.flipVertically();
    // The window has no use for alpha; a PNG with holes in it would.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

void FrontEnd::finishRecording() {
    if (!recorder_) return;
    recorder_->finish(*engine_);
    input_->setRecorder(nullptr);
    recorder_.reset();
}

}  // namespace zuvy::frontend
