/*
 * Tells whether the driver's cache folders are the same ones that were there when noteMade() last
 * ran. The constructor works out the candidate folders, identity() turns those that exist into
 * text, noteMade() writes that text to the stamp file and holdsWhatWasMade() compares it with the
 * text of now. The folders' contents are not looked at.
 */
#include "app/frontend/gl/DriverShaderCache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zuvy::frontend {

namespace fs = std::filesystem;

namespace {

bool isTrue(const char* value) {
    const std::string v = value != nullptr ? value : "";
    return v == "1" || v == "true" || v == "yes" || v == "TRUE" || v == "True";
}

// A variable set to an empty string counts as not set, so the next one in line is tried.
const char* set(const DriverShaderCache::Environment& environment, const char* name) {
    const char* value = environment(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

DriverShaderCache::DriverShaderCache(std::string_view glVersion, fs::path stamp, const Environment& environment)
    : stamp_(std::move(stamp)) {
    if (glVersion.find("Mesa") == std::string_view::npos) return;
    // Set before the returns below: a known driver without folders has an empty identity, so
    // holdsWhatWasMade() answers false for it.
    known_ = true;
    if (isTrue(set(environment, "MESA_SHADER_CACHE_DISABLE")) || isTrue(set(environment, "MESA_GLSL_CACHE_DISABLE")))
        return;  // nothing kept: every start builds its code
    fs::path base;
    if (const char* dir = set(environment, "MESA_SHADER_CACHE_DIR")) {
        base = dir;
    } else if (const char* old = set(environment, "MESA_GLSL_CACHE_DIR")) {
        base = old;
    } else if (const char* xdg = set(environment, "XDG_CACHE_HOME")) {
        base = xdg;
    } else if (const char* home = set(environment, "HOME")) {
        base = fs::path(home) / ".cache";
    } else {
        return;
    }
    // One folder of files, one file, or a database, as the driver is set up.
    for (const char* name : {"mesa_shader_cache", "mesa_shader_cache_sf", "mesa_shader_cache_db"})
        folders_.push_back(base / name);
}

std::string DriverShaderCache::identity() const {
    std::ostringstream id;
    for (const fs::path& folder : folders_) {
#if defined(__linux__) && defined(STATX_BTIME)
        struct statx s {};
        // A folder that is not there adds nothing, so one that appears or goes later changes the
        // text too.
        if (::statx(AT_FDCWD, folder.c_str(), 0, STATX_INO | STATX_BTIME, &s) != 0) continue;
        id << folder.filename().string() << ' ' << s.stx_dev_major << ':' << s.stx_dev_minor << ' ' << s.stx_ino;
        // An inode number can be used again for a folder made anew; the birth time, where the file
        // system gives one, tells the two apart.
        if (s.stx_mask & STATX_BTIME) id << ' ' << s.stx_btime.tv_sec << '.' << s.stx_btime.tv_nsec;
#else
        struct stat s {};
        if (::stat(folder.c_str(), &s) != 0) continue;
        id << folder.filename().string() << ' ' << s.st_dev << ' ' << s.st_ino;
#endif
        id << '\n';
    }
    return id.str();
}

bool DriverShaderCache::holdsWhatWasMade() const {
    if (!known_) return true;
    const std::string now = identity();
    if (now.empty()) return false;
    std::ifstream in(stamp_);
    std::stringstream noted;
    noted << in.rdbuf();
    // A stamp that could not be opened counts as no match.
    return in && noted.str() == now;
}

void DriverShaderCache::noteMade() const {
    if (!known_) return;
    const std::string now = identity();
    std::error_code ec;
    if (now.empty()) {
        fs::remove(stamp_, ec);
        return;
    }
    // A cache: a stamp not written only means warming up once more.
    fs::create_directories(stamp_.parent_path(), ec);
    std::ofstream(stamp_, std::ios::trunc) << now;
}

}  // namespace zuvy::frontend
