#include "app/frontend/window/FrontEnd.h"

#include "app/frontend/window/SystemAllocations.h"

#include <SDL.h>
#include "app/frontend/gl/GlApi.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "app/StartPoint.h"
#include "app/StartScene.h"
#include "app/frontend/audio/SynthSoundService.h"
#include "app/frontend/gl/DrawFingerprint.h"
#include "app/frontend/gl/DriverShaderCache.h"
#include "app/frontend/gl/ProgramLibrary.h"
#include "app/frontend/gl/ScenePictures.h"
#include "app/frontend/gl/ShaderWarmup.h"
#include "app/frontend/gl/TextureLibrary.h"
#include "app/frontend/gl/WorldRenderer.h"
#include "app/frontend/gl/WorldTarget.h"
#include "app/frontend/input/InputMapper.h"
#include "app/frontend/recording/SessionRecorder.h"
#include "app/frontend/ui/FontAtlas.h"
#include "app/frontend/ui/SpriteLibrary.h"
#include "app/frontend/ui/UiPainter.h"
#include "app/frontend/ui/UiRenderer.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/camera/CameraSelector.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"
#include "profile/PlayerSettings.h"

namespace zuvy::frontend {

namespace {

// The frame a scene loads in runs at the scenario runner's default frame
// time, so a recording's `load` line replays it exactly.
constexpr float kLoadFrameTime = 1.0f / 60.0f;
constexpr int kBackgroundWaitMillis = 50;
// Pictures still drawn in the background after focus went: the paused look
// (a pause panel, buttons letting go) shows before drawing stops.
constexpr int kSettlingPictures = 10;

// Sleeps until an event comes or `millis` pass. The wait leaves SDL's
// end-of-poll marker in the queue ahead of what arrives meanwhile, and the
// next poll would stop at it: taken out, the input that ended the wait is
// read in the frame it woke, not a frame later.
void waitForEvent(int millis) {
    const SystemAllocations system;
    SDL_WaitEventTimeout(nullptr, millis);
#if SDL_VERSION_ATLEAST(2, 0, 22)
    SDL_FlushEvent(SDL_POLLSENTINEL);
#endif
}

double millisBetween(std::uint64_t from, std::uint64_t to) {
    return static_cast<double>(to - from) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

FrontEnd::FrontEnd(const FrontEndConfig& config) : config_(config) {}

FrontEnd::~FrontEnd() {
    // The sound device is let go on its own thread while the rest goes.
    if (soundDevice_) soundDevice_->close();
    if (recorder_) finishRecording();
    // GL objects go while the context is current; the engine goes before
    // the window so that sound stops before SDL does.
    warmup_.reset();
    worldTarget_.reset();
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
    // The sound device opens while the window is made. Not before there is a
    // display: without one the game says so in one line, no sound system's
    // words first. The controllers are started first, so that the window's
    // thread is done changing SDL's hints when the sound's thread reads them.
    fe->window_ = Window::open(config.window, whyNot, [&fe, &config] {
        {
            const SystemAllocations system;
            SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
        if (!config.mute) {
            fe->sound_ = SynthSoundService::open();
            fe->soundDevice_ = fe->sound_.get();
        }
    });
    if (!fe->window_) return nullptr;
    {
        // What the first picture draws with is made while the start scene
        // loads, what takes longest started first: the world's lit shapes,
        // then the UI's.
        std::vector<WarmUpDraw> draws = WorldRenderer::warmUpDraws();
        const std::vector<WarmUpDraw> ui = UiPainter::warmUpDraws();
        draws.insert(draws.begin() + 1, ui.begin(), ui.end());
        fe->driverCache_ = fe->driverShaderCache();
        fe->warmup_ = ShaderWarmup::start(*fe->window_, draws, ProgramBinaryCache(),
                                          fe->driverCache_ && fe->driverCache_->holdsWhatWasMade());
    }
    fe->start();
    return fe;
}

std::optional<DriverShaderCache> FrontEnd::driverShaderCache() {
    // Beside the game's own program cache, which goes with it.
    const std::optional<std::filesystem::path> programs = ProgramBinaryCache::defaultFolder();
    if (!programs) return std::nullopt;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return DriverShaderCache(version != nullptr ? version : "", programs->parent_path() / "driver-shader-cache");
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
    worldTarget_ = std::make_unique<WorldTarget>();
    pictures_ = std::make_unique<ScenePictures>(*engine_, *world_);
    ui_ = std::make_unique<UiRenderer>(*textures_, *font_, *sprites_, *programs_);
    ui_->setPictures(pictures_.get());
    input_ = std::make_unique<InputMapper>(*engine_, recorder_.get());
    input_->setScreen(window_->drawableSize(), window_->windowSize());

    if (engine_->store().has(PlayerSettings::kRenderScaleChosen))
        scaleChooser_.startAt(static_cast<float>(engine_->store().getInt(PlayerSettings::kRenderScaleChosen)) / 100.0f);
    engine_->frame(kLoadFrameTime);
    // The start applied the stored settings; the command line's window wins over them.
    if (config_.windowFromCommandLine) windowRequestsSeen_ = engine_->service<Screen>().windowRequests();
    // The first picture draws with what the warm-up made. Its lit shapes,
    // listed first, take longest: while they are made, the UI's glyphs and
    // icons are, and the frame gets on up to its first shape.
    if (warmup_) {
        const bool shapesStillMade = warmup_->finish(*programs_, true);
        programs_->setMaker([warmup = warmup_.get()](const ProgramSource& source, ProgramLibrary& into) {
            return warmup->handOver(source, into);
        });
        if (shapesStillMade) ui_->prepare(*engine_, window_->drawableSize());
    }
    draw(kLoadFrameTime, true);
    window_->swap();
    ++picturesShown_;
    if (warmup_) {
        programs_->setMaker(nullptr);
        warmup_->finish(*programs_);
        warmup_.reset();
        if (driverCache_) driverCache_->noteMade();
    }
    framesRun_ = 1;
    clock_.tick();
}

float FrontEnd::renderScaleWanted() const {
    const float chosen = config_.renderScale.value_or(engine_->service<Screen>().renderScale());
    if (chosen > 0) return std::clamp(chosen, Screen::kMinRenderScale, 1.0f);
    // Pictures made to be compared or kept are drawn whole, unless the
    // command line asked for the automatic choice itself.
    if (!config_.renderScale && (config_.fixedFrameTime || config_.screenshot)) return 1;
    return scaleChooser_.scale();
}

bool FrontEnd::draw(float dt, bool always) {
    const glm::ivec2 size = window_->drawableSize();
    const CameraView view = CameraSelector::currentView();
    const std::uint64_t begin = SDL_GetPerformanceCounter();
    pictures_->update(size);
    UiPointerLook look;
    look.held = input_->heldButton();
    look.stick = &input_->stick();
    // The UI first: a screen it covers whole needs no world under it.
    const std::uint64_t uiPicture = ui_->build(*engine_, size, look, dt);
    const std::uint64_t uiBuilt = SDL_GetPerformanceCounter();
    const bool worldHidden = ui_->coversScreen();
    // Without an off-screen picture (a driver that makes none) the world
    // goes straight onto the screen, at its size.
    const bool offScreen = !worldTarget_->failed();
    const float scale = offScreen ? renderScaleWanted() : 1.0f;
    const glm::ivec2 worldSize = glm::max(glm::ivec2(glm::round(Vec2(size) * scale)), glm::ivec2(1));
    std::uint64_t worldPicture = 0;
    if (!worldHidden) worldPicture = world_->prepare(*engine_, view, worldSize, dt * engine_->clock().timeScale());
    DrawFingerprint picture;
    picture.add(uiPicture);
    picture.add(worldHidden);
    picture.add(worldPicture);
    picture.add(worldSize);
    picture.add(size);
    if (!always && !pictureLost_ && picture.value() == shownPicture_) return false;
    bool lost = false;
    if (!worldHidden) {
        // A world moving at full scale goes straight onto the screen: copied
        // there from a kept picture, it would cost a second pass over every
        // pixel. Kept, it is drawn only once it stands still for a frame
        // (it may stay so, under a UI that changes) or when it is stretched.
        const bool direct = !offScreen || (worldSize == size && worldPicture != lastWorld_);
        if (direct) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            world_->drawPrepared();
            ++worldsDrawn_;
        } else if (!worldTarget_->holds(worldPicture, worldSize)) {
            ++worldsDrawn_;
            if (worldTarget_->begin(worldSize)) {
                world_->drawPrepared();
                worldTarget_->end(worldPicture);
            } else {
                // Drawn at the scale's size this once; the next picture is whole.
                world_->drawPrepared();
                lost = true;
            }
        }
        if (!direct) worldTarget_->present(size);
        lastWorld_ = worldPicture;
    }
    const std::uint64_t worldDone = SDL_GetPerformanceCounter();
    ui_->submit();
    times_.world = millisBetween(uiBuilt, worldDone);
    times_.ui = millisBetween(begin, uiBuilt) + millisBetween(worldDone, SDL_GetPerformanceCounter());
    shownPicture_ = picture.value();
    pictureLost_ = lost;
    renderScaleUsed_ = worldSize == size ? 1.0f : scale;
    return true;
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
    if (background && !kGlEs) waitForEvent(kBackgroundWaitMillis);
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
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // What the window showed may be gone: drawn again even if nothing changed.
                    settlingPictures_ = std::max(settlingPictures_, 1);
                    pictureLost_ = true;
                    break;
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
    const bool drawn = draw(dt, screenshotDue);
    const std::uint64_t drawnAt = SDL_GetPerformanceCounter();
    if (screenshotDue) {
        if (!capture().writePng(*config_.screenshot))
            throw std::runtime_error("cannot write the screenshot " + config_.screenshot->string());
        quit_ = true;
    }
    if (drawn) {
        window_->swap();
        ++picturesShown_;
        const std::uint64_t end = SDL_GetPerformanceCounter();
        times_.present = millisBetween(drawnAt, end);
        stepMillis_.push_back(millisBetween(begin, end));
        scaleChooser_.setBudget(1000.0 / (pacer_.rate() > 0 ? pacer_.rate() : window_->refreshRate()));
        if (kGlEs) {
            // The page fills the picture after the frame's work: only the
            // time between frames shows what it costs.
            scaleChooser_.setMeasure(RenderScaleChooser::Measure::Interval);
            if (lastShownAt_ != 0) scaleChooser_.frame(millisBetween(lastShownAt_, end));
            lastShownAt_ = end;
        } else {
            scaleChooser_.frame(stepMillis_.back());
        }
        rememberRenderScale();
    } else {
        // A frame left undrawn is no picture missed: the next interval starts afresh.
        lastShownAt_ = 0;
    }
    // The browser paces frames itself (one an animation frame); waiting here
    // would only hold its one thread.
    if (!quit_ && !background && !kGlEs) {
        pacer_.setRate(rateWanted());
        if (drawn) {
            pacer_.afterSwap();
        } else {
            idle();
        }
    }
    return !quit_;
}

void FrontEnd::rememberRenderScale() {
    // Only a choice made from the frames of a real run is worth keeping.
    if (config_.fixedFrameTime || config_.screenshot) return;
    const int percent = static_cast<int>(std::lround(scaleChooser_.scale() * 100));
    Store& store = engine_->store();
    if (store.getInt(PlayerSettings::kRenderScaleChosen, 100) != percent)
        store.setInt(PlayerSettings::kRenderScaleChosen, percent);
}

void FrontEnd::idle() {
    // Tests and measurements step as fast as they ask.
    if (config_.fixedFrameTime) return;
    // Unlimited or not, a picture that does not change is not worth
    // spinning for: the next look is at the display's next picture.
    const auto wait = pacer_.rate() > 0 ? pacer_.waitAt(FramePacer::Clock::now())
                                        : std::chrono::duration_cast<FramePacer::Clock::duration>(
                                              std::chrono::duration<double>(1.0 / window_->refreshRate()));
    const int millis = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count());
    if (millis <= 0) return;
    // Input cuts the wait short: a press is answered at once, not a frame later.
    waitForEvent(millis);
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
    // The start made the first frame: `--frames 1` is that frame alone
    // (a screenshot is still taken at the next).
    const bool framesDone = config_.frames && framesRun_ >= *config_.frames && !config_.screenshot;
    while (!framesDone && step()) {
    }
    finishRecording();
    return 0;
}

ImageRgba FrontEnd::capture() {
    const glm::ivec2 size = window_->drawableSize();
    draw(0, true);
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
