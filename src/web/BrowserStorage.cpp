/*
 * Mounts an IndexedDB-backed folder in Emscripten's file system and copies it out on request, one
 * copy at a time. Both steps are asynchronous: C++ starts them through an EM_JS function, and the
 * JavaScript answers by calling an exported C function. The variables below carry the state from
 * request to answer, so a change count becomes the saved count only when its copy succeeds.
 */
#include "web/BrowserStorage.h"

#include <emscripten.h>

#include <utility>

namespace zuvy::web {

namespace {

std::function<void(const std::string&)>& readyCallback() {
    static std::function<void(const std::string&)> callback;
    return callback;
}

bool syncing_ = false;
bool syncAgain_ = false;
std::uint64_t requested_ = 0;
std::uint64_t inFlight_ = 0;
std::uint64_t saved_ = 0;
int syncsDone_ = 0;
std::string lastSyncError_;

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void zuvy_storage_ready(const char* whyNot) {
    // The slot is emptied before the call, so a second report finds no callback to run.
    auto callback = std::exchange(readyCallback(), nullptr);
    if (callback) callback(whyNot ? whyNot : "");
}

// The JavaScript frees `error` right after this returns, which is why the text is copied.
EMSCRIPTEN_KEEPALIVE void zuvy_storage_synced(const char* error) {
    syncing_ = false;
    ++syncsDone_;
    lastSyncError_ = error ? error : "";
    // A failed copy still counts as done but leaves saved_ at the last good one.
    if (lastSyncError_.empty()) saved_ = inFlight_;
    if (syncAgain_) {
        syncAgain_ = false;
        // syncing_ is already false here, otherwise this call would only queue itself again. If 6
        // and 7 are requested while 5 is being copied, one copy follows, for 7.
        BrowserStorage::sync(requested_);
    }
}
}

// clang-format off
EM_JS(void, zuvy_js_storage_open, (const char* folder), {
    const path = UTF8ToString(folder);
    const ready = (why) => {
        const text = allocateUTF8(why);
        Module["_zuvy_storage_ready"](text);
        _free(text);
    };
    try {
        if (typeof indexedDB === "undefined" || indexedDB === null) { ready("this browser keeps no IndexedDB"); return; }
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
        // With true, syncfs reads IndexedDB into memory; with false it writes memory out.
        FS.syncfs(true, (error) => {
            if (error) { ready("the browser's storage refused to open (" + error + ")"); return; }
            // A file written here must be one the storage takes: a refusal now
            // (private mode, no quota) means playing in memory.
            try {
                FS.writeFile(path + "/.probe", "probe");
                // Writing the probe touches memory only, so this copy is what tests the browser's
                // storage.
                FS.syncfs(false, (writeError) => {
                    try { FS.unlink(path + "/.probe"); } catch (e) {}
                    ready(writeError ? "the browser's storage refused a write (" + writeError + ")" : "");
                });
            } catch (e) {
                ready("the browser's storage refused a write (" + e + ")");
            }
        });
    } catch (e) {
        ready("the browser's storage is not available (" + e + ")");
    }
});

EM_JS(void, zuvy_js_storage_sync, (), {
    FS.syncfs(false, (error) => {
        const text = allocateUTF8(error ? String(error) : "");
        Module["_zuvy_storage_synced"](text);
        _free(text);
    });
});
// clang-format on

void BrowserStorage::open(std::function<void(const std::string& whyNot)> ready) {
    readyCallback() = std::move(ready);
    zuvy_js_storage_open(kFolder);
}

void BrowserStorage::sync(std::uint64_t through) {
    requested_ = through;
    if (syncing_) {
        syncAgain_ = true;
        return;
    }
    syncing_ = true;
    inFlight_ = through;
    zuvy_js_storage_sync();
}

std::uint64_t BrowserStorage::saved() { return saved_; }

bool BrowserStorage::syncing() { return syncing_; }
int BrowserStorage::syncsDone() { return syncsDone_; }
std::string BrowserStorage::lastSyncError() { return lastSyncError_; }

}  // namespace zuvy::web
