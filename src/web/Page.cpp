#include "web/Page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace zuvy::web::page {

// clang-format off
EM_JS(void, zuvy_js_install_hooks, (), {
    const first = () => {
        const sdl = Module["SDL2"];
        if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
        if (typeof Notification !== "undefined" && Notification.permission === "default") {
            try { Notification.requestPermission(); } catch (e) {}
        }
    };
    // Every touch, not only the first: a context the browser suspended
    // (a call, another tab) starts again on the next touch.
    for (const kind of ["touchend", "pointerup", "keydown", "click"]) document.addEventListener(kind, first, true);
});

EM_JS(int, zuvy_js_hidden, (), { return document.hidden ? 1 : 0; });

EM_JS(void, zuvy_js_overlay, (const char* id, const char* text, int shown, int banner), {
    const key = UTF8ToString(id);
    let box = document.getElementById(key);
    if (!box) {
        box = document.createElement("div");
        box.id = key;
        box.setAttribute("role", banner ? "status" : "alert");
        box.style.cssText = banner
            ? "position:fixed;left:50%;top:max(8px,env(safe-area-inset-top));transform:translateX(-50%);"
              + "max-width:90vw;padding:10px 16px;border-radius:12px;background:rgba(20,20,30,0.88);color:#fff;"
              + "font:16px sans-serif;text-align:center;z-index:10;pointer-events:none"
            : "position:fixed;inset:0;display:flex;flex-direction:column;align-items:center;justify-content:center;"
              + "background:#2b2340;color:#fff;font:bold 24px sans-serif;text-align:center;padding:24px;z-index:20;"
              + "white-space:pre-line";
        document.body.appendChild(box);
    }
    box.textContent = UTF8ToString(text);
    box.style.display = shown ? "flex" : "none";
    if (banner && shown) {
        box.style.display = "block";
        clearTimeout(box.zuvyTimer);
        box.zuvyTimer = setTimeout(() => { box.style.display = "none"; }, 10000);
    }
});

EM_JS(void, zuvy_js_suspend_audio, (int suspended), {
    const sdl = Module["SDL2"];
    if (!sdl || !sdl.audioContext) return;
    if (suspended && sdl.audioContext.state === "running") sdl.audioContext.suspend();
    if (!suspended && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
});

EM_JS(int, zuvy_js_notifications_allowed, (), {
    return typeof Notification !== "undefined" && Notification.permission === "granted" ? 1 : 0;
});

EM_JS(void, zuvy_js_notify, (const char* title, const char* text), {
    try { new Notification(UTF8ToString(title), {body: UTF8ToString(text), tag: "zuvy-reminder"}); } catch (e) {}
});
// clang-format on

void installHooks() { zuvy_js_install_hooks(); }
bool hidden() { return zuvy_js_hidden() != 0; }

Vec2 canvasCssSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    return Vec2(static_cast<float>(w), static_cast<float>(h));
}

double devicePixelRatio() { return emscripten_get_device_pixel_ratio(); }


void showTurnYourPhone(bool shown) {
    zuvy_js_overlay("zuvy-turn", "Turn your phone\nZuvy Girl is played in landscape", shown ? 1 : 0, 0);
}

void showNotice(const std::string& text) { zuvy_js_overlay("zuvy-notice", text.c_str(), text.empty() ? 0 : 1, 1); }
void suspendAudio(bool suspended) { zuvy_js_suspend_audio(suspended ? 1 : 0); }
bool notificationsAllowed() { return zuvy_js_notifications_allowed() != 0; }
void notify(const std::string& title, const std::string& text) { zuvy_js_notify(title.c_str(), text.c_str()); }

}  // namespace zuvy::web::page
