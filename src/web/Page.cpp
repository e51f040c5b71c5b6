/*
 * Bridges C++ to the browser page: each EM_JS function runs JavaScript against the document, and
 * the plain functions at the end convert types and call it. Most calls finish at once, but picking
 * a file does not. The chooser's listener leaves its result on Module, and takeChosenFile has to
 * be polled to collect it.
 */
#include "web/Page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

namespace zuvy::web::page {

// clang-format off
EM_JS(void, zuvy_js_install_hooks, (), {
    const first = () => {
        const sdl = Module["SDL2"];
        if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
        if (typeof Notification !== "undefined" && Notification.permission === "default") {
            // Permission stays "default" until the player decides, so later touches ask again
            // until then and not afterwards.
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
        // Role and style are set only when the element is created, so an id has to keep the same
        // `banner` value; later calls change just the text and visibility.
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
        // Without this, an earlier notice's timer would cut a new one short: a notice shown 9
        // seconds after another would vanish after 1 second instead of 10.
        clearTimeout(box.zuvyTimer);
        box.zuvyTimer = setTimeout(() => { box.style.display = "none"; }, 10000);
    }
});

// Acts only when the context is in the opposite state, so repeated calls are harmless, and does
// nothing before SDL has made an audio context.
EM_JS(void, zuvy_js_suspend_audio, (int suspended), {
    const sdl = Module["SDL2"];
    if (!sdl || !sdl.audioContext) return;
    if (suspended && sdl.audioContext.state === "running") sdl.audioContext.suspend();
    if (!suspended && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
});

EM_JS(int, zuvy_js_notifications_allowed, (), {
    return typeof Notification !== "undefined" && Notification.permission === "granted" ? 1 : 0;
});

// The shared tag makes a new reminder replace the one before it instead of piling up.
EM_JS(void, zuvy_js_notify, (const char* title, const char* text), {
    try { new Notification(UTF8ToString(title), {body: UTF8ToString(text), tag: "zuvy-reminder"}); } catch (e) {}
});
EM_JS(int, zuvy_js_offer_download, (const char* path, const char* name), {
    try {
        // The Blob gets its own copy of the bytes, so the caller may delete the file as soon as
        // this returns, as BrowserBackup::save does.
        const bytes = FS.readFile(UTF8ToString(path));
        const url = URL.createObjectURL(new Blob([bytes], {type: "application/vnd.sqlite3"}));
        const link = document.createElement("a");
        link.href = url;
        link.download = UTF8ToString(name);
        link.style.display = "none";
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The download has taken its copy long before; the Blob is let go then.
        setTimeout(() => URL.revokeObjectURL(url), 60000);
        // Says that the link was clicked, not that the player kept the file.
        return 1;
    } catch (e) {
        console.warn("zuvy: the backup could not be offered: " + e);
        return 0;
    }
});

// The input element is made once and reused. Its listener reads the target path and size limit
// from the element when a file is picked, so the latest call's values apply without adding another
// listener.
EM_JS(void, zuvy_js_choose_file, (const char* path, double largest), {
    const target = UTF8ToString(path);
    let input = document.getElementById("zuvy-backup-file");
    if (!input) {
        input = document.createElement("input");
        input.type = "file";
        input.id = "zuvy-backup-file";
        input.accept = ".db,.sqlite,application/vnd.sqlite3,application/x-sqlite3,application/octet-stream";
        input.style.display = "none";
        document.body.appendChild(input);
        input.addEventListener("change", async () => {
            const file = input.files && input.files[0];
            if (!file) return;
            let written = "";
            try {
                // The size is checked before any bytes are read. A file of exactly the limit
                // passes; a larger one leaves `written` empty, which is reported like a failed
                // read.
                if (file.size <= input.zuvyLargest) {
                    // The result is published on Module only after this write, so a path that C++
                    // receives already has its file complete.
                    FS.writeFile(input.zuvyTarget, new Uint8Array(await file.arrayBuffer()));
                    written = input.zuvyTarget;
                }
            } catch (e) {
                console.warn("zuvy: the chosen file could not be read: " + e);
            }
            input.value = "";
            Module["zuvyChosenFile"] = written;
        });
    }
    input.zuvyTarget = target;
    input.zuvyLargest = largest;
    input.click();
});

// Returns null while there is no answer, "" for a file that was refused or unreadable, and
// otherwise the path. Deleting the entry hands each answer out once. The returned text is
// allocated on the module's heap and the caller must free it.
EM_JS(char*, zuvy_js_take_chosen_file, (), {
    const chosen = Module["zuvyChosenFile"];
    if (typeof chosen !== "string") return 0;
    delete Module["zuvyChosenFile"];
    return allocateUTF8(chosen);
});
// clang-format on

void installHooks() { zuvy_js_install_hooks(); }
bool hidden() { return zuvy_js_hidden() != 0; }

Vec2 canvasCssSize() {
    // Both stay 0 if the canvas element cannot be found.
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    return Vec2(static_cast<float>(w), static_cast<float>(h));
}

double devicePixelRatio() { return emscripten_get_device_pixel_ratio(); }


// The frame loop calls this every frame, which only rewrites the same element. The line break in
// the text shows because the full-screen style uses pre-line.
void showTurnYourPhone(bool shown) {
    zuvy_js_overlay("zuvy-turn", "Turn your phone\nZuvy Girl is played in landscape", shown ? 1 : 0, 0);
}

// An empty text hides the banner; any other shows it for 10 seconds.
void showNotice(const std::string& text) { zuvy_js_overlay("zuvy-notice", text.c_str(), text.empty() ? 0 : 1, 1); }
void suspendAudio(bool suspended) { zuvy_js_suspend_audio(suspended ? 1 : 0); }
bool notificationsAllowed() { return zuvy_js_notifications_allowed() != 0; }
void notify(const std::string& title, const std::string& text) { zuvy_js_notify(title.c_str(), text.c_str()); }

bool offerDownload(const std::string& path, const std::string& name) {
    return zuvy_js_offer_download(path.c_str(), name.c_str()) != 0;
}

// A profile is a few pages; a file far past that is not one, and is not
// read into the page's memory to find out.
constexpr double kLargestBackup = 16.0 * 1024 * 1024;

// The limit comes to 16,777,216 bytes and travels as a double, the type the JavaScript side takes.
void chooseFile(const std::string& path) { zuvy_js_choose_file(path.c_str(), kLargestBackup); }

std::optional<std::string> takeChosenFile() {
    char* chosen = zuvy_js_take_chosen_file();
    if (chosen == nullptr) return std::nullopt;
    // Copied before the free, since the string must outlive the buffer. An empty path is still
    // returned as a value, so callers can tell a failed pick from no pick yet.
    std::string path(chosen);
    std::free(chosen);
    return path;
}

}  // namespace zuvy::web::page
