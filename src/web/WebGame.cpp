// The game in the browser: the desktop's front end, driven by the
// browser's animation frames instead of a loop of its own, with the
// profile in the browser's storage and the page told what it needs to know.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/frontend/window/FrontEnd.h"
#include "app/frontend/window/WindowRun.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/notifications/Notifications.h"
#include "platform/notifications/SystemNotifier.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "story/LevelController.h"
#include "web/BrowserBackup.h"
#include "web/BrowserStorage.h"
#include "web/Page.h"

namespace zuvy::web {
namespace {

using frontend::FrontEnd;
using frontend::FrontEndConfig;

constexpr const char* kProfileFile = "/profile/profile.db";

struct WebGame {
    std::unique_ptr<FrontEnd> frontEnd;
    std::string storage = "starting";
    std::string notice;
    bool firstFrameDrawn = false;
    bool orientationBlocked = false;
    bool away = false;  // hidden or upright: the game is sent to the background
    std::uint64_t syncedThrough = 0;
    FrontEndConfig config;  // from the page's arguments
    std::string status;     // the last zuvy_status() text, kept for the caller to read
    std::string rect;
    std::string text;
    // The page's safe-area insets as fractions of the canvas's CSS size
    // (left, bottom, right, top), so they hold at whatever drawing size.
    float insets[4] = {0, 0, 0, 0};
};

WebGame& game() {
    static WebGame g;
    return g;
}

void tellFocus(bool focused) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

// Reminders also go to the browser's notifications where the player
// allowed them; the in-game toast comes either way.
class BrowserNotifier : public SystemNotifier {
public:
    bool send(const std::string& title, const std::string& text) override {
        if (!page::notificationsAllowed()) return false;
        page::notify(title, text);
        return true;
    }
};

void noticeOnce(const std::string& text) {
    WebGame& g = game();
    if (!g.notice.empty()) return;
    g.notice = text;
    page::showNotice(text);
}

// What has reached the profile file goes on to IndexedDB: the writer
// commits a frame's changes about a frame later, and the copy starts as
// soon as that commit is seen.
void keepStorage(bool leaving) {
    WebGame& g = game();
    if (g.storage != "persistent") return;
    Store& store = g.frontEnd->engine().store();
    if (store.path().empty()) {
        // The store itself gave up on the file (refused, damaged): in memory from here.
        g.storage = "memory";
        noticeOnce("Progress can't be saved in this browser right now; the game goes on without saving.");
        return;
    }
    if (leaving) store.flush();
    if (store.durableChanges() > g.syncedThrough || leaving) {
        g.syncedThrough = store.durableChanges();
        BrowserStorage::sync(g.syncedThrough);
    }
    if (!BrowserStorage::lastSyncError().empty()) {
        noticeOnce(
            "The browser's storage is full or refused a write; new progress is kept only until the page "
            "closes.");
    }
}

// Leaving the page (another tab, another app, the tab closing) sends the
// game to the background at once, quiets the sound and saves: no frames
// come while the page is hidden.
EM_BOOL pageLeft(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    WebGame& g = game();
    if (!g.frontEnd || !event->hidden || g.away) return EM_FALSE;
    g.away = true;
    page::suspendAudio(true);
    keepStorage(true);
    tellFocus(false);
    return EM_FALSE;
}

const char* pageClosing(int, const void*, void*) {
    if (game().frontEnd) keepStorage(true);
    return nullptr;
}

void frame() {
    WebGame& g = game();
    if (!g.frontEnd) return;
    const Vec2 css = page::canvasCssSize();
    g.orientationBlocked = css.y > css.x;
    page::showTurnYourPhone(g.orientationBlocked);
    const bool away = page::hidden() || g.orientationBlocked;
    if (away != g.away) {
        g.away = away;
        page::suspendAudio(away);
        keepStorage(away);
    }
    // The browser sends its own focus events too; while the game is away
    // it stays in the background whatever they say.
    if (g.frontEnd->focused() == away) tellFocus(!away);
    zuvy::Screen& screen = g.frontEnd->engine().service<zuvy::Screen>();
    const zuvy::Vec2 size = screen.size();
    screen.setSafeInsets({g.insets[0] * size.x, g.insets[1] * size.y, g.insets[2] * size.x, g.insets[3] * size.y});
    if (!g.frontEnd->step()) {
        SDL_Log("zuvy: the game has ended");
        emscripten_cancel_main_loop();
        return;
    }
    g.firstFrameDrawn = true;
    keepStorage(false);
}

void start(const std::string& whyNot) {
    WebGame& g = game();
    FrontEndConfig config = g.config;
    config.assetsDir = "/assets";
    config.profile.reset();
    if (whyNot.empty()) {
        config.profile = kProfileFile;
        g.storage = "persistent";
    } else {
        g.storage = "memory";
        noticeOnce(
            "Progress can't be saved in this browser (private mode or storage refused); the game goes on "
            "without saving.");
        SDL_Log("storage: %s; playing in memory", whyNot.c_str());
    }
    std::string why;
    try {
        g.frontEnd = FrontEnd::open(config, why);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!g.frontEnd) {
        SDL_Log("zuvy: cannot start: %s", why.c_str());
        return;
    }
    g.frontEnd->engine().service<Notifications>().setDesktop(std::make_unique<BrowserNotifier>());
    g.frontEnd->engine().install<BackupHandover>(std::make_unique<BrowserBackup>());
    if (g.frontEnd->engine().store().path().empty() && g.storage == "persistent") {
        g.storage = "memory";
        noticeOnce("Progress can't be saved in this browser right now; the game goes on without saving.");
    }
}

std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace
}  // namespace zuvy::web

using zuvy::web::game;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* zuvy_status() {
    auto& g = game();
    std::ostringstream out;
    std::string scene;
    long frame = 0;
    bool paused = g.away;
    int balance = 0, progress = 0;
    long long unsaved = 0;
    if (g.frontEnd) {
        zuvy::Engine& engine = g.frontEnd->engine();
        scene = engine.scenes().activeSceneName();
        frame = static_cast<long>(engine.clock().frameCount());
        paused = paused || !g.frontEnd->focused() || engine.clock().timeScale() == 0.0f;
        balance = engine.store().getInt("Diamonds", 0);
        progress = engine.store().getInt("LevelCompleted", 0);
        if (g.storage == "persistent")
            unsaved = static_cast<long long>(engine.store().changes() - zuvy::web::BrowserStorage::saved());
    }
    out << "{\"scene\":" << zuvy::web::jsonText(scene) << ",\"frame\":" << frame
        << ",\"firstFrameDrawn\":" << (g.firstFrameDrawn ? "true" : "false")
        << ",\"paused\":" << (paused ? "true" : "false")
        << ",\"orientationBlocked\":" << (g.orientationBlocked ? "true" : "false")
        << ",\"level\":" << zuvy::LevelController::CurrentLevel + 1 << ",\"balance\":" << balance
        << ",\"progress\":" << progress << ",\"storage\":" << zuvy::web::jsonText(g.storage)
        << ",\"notice\":" << zuvy::web::jsonText(g.notice) << ",\"unsaved\":" << unsaved << "}";
    g.status = out.str();
    return g.status.c_str();
}

// The page's measure of the canvas: its CSS and drawing sizes (the drawing
// size is the page's to set and SDL follows it) and the safe-area insets in
// CSS pixels.
EMSCRIPTEN_KEEPALIVE void zuvy_viewport(double cssWidth, double cssHeight, double, double, double left, double top,
                                        double right, double bottom) {
    auto& g = game();
    if (!(cssWidth >= 1 && cssHeight >= 1)) return;
    const double edges[4] = {left / cssWidth, bottom / cssHeight, right / cssWidth, top / cssHeight};
    for (int i = 0; i < 4; ++i)
        g.insets[i] = std::isfinite(edges[i]) ? static_cast<float>(std::clamp(edges[i], 0.0, 0.25)) : 0.0f;
}

// The text a label at that object path holds (English, as the game keeps
// it), as JSON; null when there is no shown label there.
EMSCRIPTEN_KEEPALIVE const char* zuvy_text(const char* path) {
    auto& g = game();
    g.text = "null";
    if (!g.frontEnd || !path) return g.text.c_str();
    zuvy::SceneObject* object = g.frontEnd->engine().scenes().findPath(path);
    zuvy::Text* label = object ? object->getComponent<zuvy::Text>() : nullptr;
    if (label && object->activeInHierarchy()) g.text = zuvy::web::jsonText(label->text);
    return g.text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zuvy_button_rect(const char* path) {
    auto& g = game();
    g.rect = "null";
    if (!g.frontEnd || !path) return g.rect.c_str();
    zuvy::Engine& engine = g.frontEnd->engine();
    zuvy::SceneObject* object = engine.scenes().findPath(path);
    zuvy::Button* button = object ? object->getComponent<zuvy::Button>() : nullptr;
    if (!button || !object->activeInHierarchy() || !button->interactable) return g.rect.c_str();
    const glm::ivec2 pixels = g.frontEnd->window().drawableSize();
    const auto rect = zuvy::UiLayout::screenRect(*object, zuvy::Vec2(pixels));
    const zuvy::Vec2 css = zuvy::web::page::canvasCssSize();
    if (!rect || pixels.x <= 0 || css.x <= 0) return g.rect.c_str();
    // Screen pixels count from the bottom left; the page's from the top left.
    const float scale = css.x / static_cast<float>(pixels.x);
    std::ostringstream out;
    out << "{\"x\":" << rect->min.x * scale << ",\"y\":" << (static_cast<float>(pixels.y) - rect->max.y) * scale
        << ",\"w\":" << rect->size().x * scale << ",\"h\":" << rect->size().y * scale << "}";
    g.rect = out.str();
    return g.rect.c_str();
}
}

int main(int argc, char** argv) {
    // The page may hand over the desktop's options (?args=--level%205): the
    // start scene, level or challenge, the adverts' fill and delay.
    try {
        const zuvy::Options options = zuvy::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        game().config = zuvy::frontend::configFrom(options);
    } catch (const zuvy::UsageError& e) {
        SDL_Log("zuvy: %s; starting at the menu", e.what());
    }
    zuvy::web::page::installHooks();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, zuvy::web::pageLeft);
    emscripten_set_beforeunload_callback(nullptr, zuvy::web::pageClosing);
    zuvy::web::BrowserStorage::open([](const std::string& whyNot) { zuvy::web::start(whyNot); });
    emscripten_set_main_loop([] { zuvy::web::frame(); }, 0, 0);
    return 0;
}
