#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StartPoint.h"
#include "app/frontend/gl/DriverShaderCache.h"
#include "app/frontend/gl/ImageRgba.h"
#include "app/frontend/window/AutoStart.h"
#include "app/frontend/window/FrameClock.h"
#include "app/frontend/window/FramePacer.h"
#include "app/frontend/window/RenderScaleChooser.h"
#include "app/frontend/window/Window.h"
#include "platform/render/Screen.h"

namespace zuvy {
class Engine;
}

namespace zuvy::frontend {

class FontAtlas;
class InputMapper;
class ProgramLibrary;
class ScenePictures;
class SessionRecorder;
class SynthSoundService;
class ShaderWarmup;
class SpriteLibrary;
class TextureLibrary;
class UiRenderer;
class WorldRenderer;
class WorldTarget;

struct FrontEndConfig {
    WindowConfig window;
    bool mute = false;
    std::optional<std::filesystem::path> assetsDir;
    // The profile database; none keeps it in memory (tests).
    std::optional<std::filesystem::path> profile;
    std::string logFile;
    bool logToStderr = true;
    bool logDetail = false;

    // The start: a scene of the build list, or a scene file from anywhere
    // (tests) loaded under `scene` as its name.
    std::string scene = "MainGUi";
    std::optional<std::filesystem::path> sceneFile;
    // Start in an empty scene of that name instead (benchmarks build theirs in code).
    bool emptyScene = false;
    // Statics set before the start scene loads: class, field, value.
    using StaticValue = StartStatic;
    std::vector<StaticValue> statics;

    std::optional<std::filesystem::path> record;
    // Buttons pressed one a frame after the start, by object path.
    std::vector<std::string> presses;
    std::optional<std::filesystem::path> screenshot;
    double screenshotAt = 0;    // seconds of unscaled game time
    std::optional<int> frames;  // quit after this many frames
    // The simulated ad network's answers (a recording always uses 1 and 0,
    // as the scenario runner's `ads auto` does).
    double adsFill = 1.0;
    double adsLatency = 0.0;
    // Tests and measurements step with this frame time instead of the real one.
    std::optional<float> fixedFrameTime;
    // Press the level's Start and Skip as soon as they are shown, so that
    // the run opens on play (a screenshot of a level).
    bool startPlaying = false;
    // The command line gave the window's size or full screen: the window
    // the settings stored is not taken at the start.
    bool windowFromCommandLine = false;
    // The command line's frame rate, over the player's setting. A window
    // without vsync or with a fixed frame time (tests, measurements) is never paced.
    std::optional<Screen::Pacing> pacing;
    // The command line's render scale, over the player's setting; 0 picks
    // it from the frame times. Where neither chose, a run with a fixed frame
    // time or a screenshot draws at full size, so that its pictures do not
    // depend on how busy the machine is.
    std::optional<float> renderScale;
};

// The window build: a window, the engine with the window's services
// (sound, screen size, input), and the loop that feeds input, runs a frame,
// draws the world and the UI and shows it.
class FrontEnd {
public:
    // The front end with its start scene loaded and first frame run, or
    // nullptr with `whyNot` saying in one line what failed. Bad start data
    // (a scene that does not load, an unknown static) is an error of its own
    // and throws std::runtime_error.
    static std::unique_ptr<FrontEnd> open(const FrontEndConfig& config, std::string& whyNot);
    ~FrontEnd();

    // One pass: events, a frame, drawing, the screen. False once the player
    // quit or the configured end (frames, screenshot) came.
    bool step();
    // Steps until the end; returns the process exit code.
    int run();

    Engine& engine() { return *engine_; }
    Window& window() { return *window_; }
    // False while the game is in the background (the window lost focus).
    bool focused() const;
    const WorldRenderer& world() const { return *world_; }
    const UiRenderer& ui() const { return *ui_; }
    const ScenePictures& pictures() const { return *pictures_; }
    // The current state drawn again (no frame runs) and read back from GL.
    ImageRgba capture();
    // Ends the recording (if any) with its final checks; later steps record nothing.
    void finishRecording();
    // Milliseconds each step took, drawing included.
    const std::vector<double>& stepMillis() const { return stepMillis_; }
    // Where the last step's time went, in milliseconds.
    struct StepTimes {
        double game = 0;     // events and the engine's frame
        double world = 0;    // handing the world to GL
        double ui = 0;       // handing the UI to GL
        double present = 0;  // GL finishing the picture and showing it
    };
    const StepTimes& lastTimes() const { return times_; }
    // Pictures a second the loop is held to; 0 when it is not.
    double pacedRate() const { return pacer_.rate(); }
    // How many steps showed a new picture: none are drawn in the background,
    // nor when the picture would be the one on screen already.
    int picturesShown() const { return picturesShown_; }
    // How many times the world itself was drawn; a still world under a
    // changing UI is drawn once and its picture kept.
    std::uint64_t worldsDrawn() const { return worldsDrawn_; }
    // The render scale the last picture's world was drawn at.
    float renderScale() const { return renderScaleUsed_; }

private:
    FrontEnd(const FrontEndConfig& config);
    void installServices();
    void start();
    // The window's context current.
    static std::optional<DriverShaderCache> driverShaderCache();
    // Draws the frame unless `always` is false and it would be the picture
    // on screen already; says whether it drew.
    bool draw(float dt, bool always);
    float renderScaleWanted() const;
    // Waits, when nothing was drawn, until the next frame is due or input comes.
    void idle();
    // Keeps the automatic render scale in the profile for the next start.
    void rememberRenderScale();
    void followWindowRequests();
    void pressNext();
    double rateWanted() const;

    FrontEndConfig config_;
    AutoStart autoStart_;
    // Opening the sound device starts as soon as there is a display, so that
    // it is done by the time a short run quits instead of being waited for then.
    std::unique_ptr<SynthSoundService> sound_;
    // The same service once the engine owns it, to close it first at the end.
    SynthSoundService* soundDevice_ = nullptr;
    std::unique_ptr<Window> window_;
    std::unique_ptr<ShaderWarmup> warmup_;
    std::optional<DriverShaderCache> driverCache_;
    std::unique_ptr<ProgramLibrary> programs_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<TextureLibrary> textures_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<ScenePictures> pictures_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<WorldTarget> worldTarget_;
    FrameClock clock_;
    FramePacer pacer_;
    RenderScaleChooser scaleChooser_;
    float renderScaleUsed_ = 1;
    std::uint64_t lastShownAt_ = 0;  // when the last picture was shown (browser)
    // The fingerprint of the picture on screen, and whether the window
    // system may have lost it (shown again, exposed, resized).
    std::uint64_t shownPicture_ = 0;
    bool pictureLost_ = true;
    // The world of the last picture, and how many times the world was drawn.
    std::uint64_t lastWorld_ = 0;
    std::uint64_t worldsDrawn_ = 0;
    int settlingPictures_ = 0;  // background steps still drawn
    int picturesShown_ = 0;
    std::uint64_t windowRequestsSeen_ = 0;
    int framesRun_ = 0;
    std::size_t pressed_ = 0;
    bool quit_ = false;
    std::vector<double> stepMillis_;
    StepTimes times_;
};

}  // namespace zuvy::frontend
