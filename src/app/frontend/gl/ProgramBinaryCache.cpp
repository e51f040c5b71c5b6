/*
 * Moves linked GL programs between the driver and a folder on disk. Loading and storing find an
 * entry by the same file name, a hash over the driver's identity strings and both sources, so a
 * changed driver or shader looks for another file. An entry is the driver's binary format number
 * followed by the binary itself. Except for choosing the folder and constructing, the calls need a
 * current GL context. When an entry can't be used, loading answers false and the caller compiles.
 */
#include "app/frontend/gl/ProgramBinaryCache.h"

#include <unistd.h>
#include "app/frontend/gl/GlApi.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace zuvy::frontend {

namespace fs = std::filesystem;

namespace {

// FNV-1a: the same key for the same sources on every build and run.
std::uint64_t hashOf(std::uint64_t h, const char* text) {
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // key would differ between platforms.
        h ^= static_cast<unsigned char>(*p);
        h *= 1099511628211ull;
    }
    return h * 1099511628211ull;  // a separator, so that "ab"+"c" differs from "a"+"bc"
}

const char* glText(GLenum name) {
    const auto* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::optional<fs::path> ProgramBinaryCache::defaultFolder() {
    const fs::path app = fs::path("zuvy-girl") / "shaders";
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg != '\0') {
        // A relative path is passed over, and HOME gets its turn.
        if (const fs::path base(xdg); base.is_absolute()) return base / app;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return fs::path(home) / ".cache" / app;
    return std::nullopt;
}

ProgramBinaryCache::ProgramBinaryCache(std::optional<fs::path> folder) : folder_(std::move(folder)) {}

bool ProgramBinaryCache::supported() {
#ifdef __EMSCRIPTEN__
    return false;  // WebGL keeps no program binaries
#else
    // Either is enough: the extension, or GL 4.1, which epoxy reports as 41.
    if (!epoxy_has_gl_extension("GL_ARB_get_program_binary") && epoxy_gl_version() < 41) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A driver may know the calls yet list no format, and then has no binary to give.
    return formats > 0;
#endif
}

fs::path ProgramBinaryCache::fileFor(const char* vertexSource, const char* fragmentSource) const {
    std::uint64_t h = 14695981039346656037ull;
    for (const char* part : {glText(GL_VENDOR), glText(GL_RENDERER), glText(GL_VERSION), vertexSource, fragmentSource})
        h = hashOf(h, part);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
    // Dereferences the folder unchecked, so callers test folder_ first.
    return *folder_ / name;
}

bool ProgramBinaryCache::holds(const char* vertexSource, const char* fragmentSource) const {
    std::error_code ec;
    return folder_ && supported() && fs::is_regular_file(fileFor(vertexSource, fragmentSource), ec);
}

bool ProgramBinaryCache::load(unsigned program, const char* vertexSource, const char* fragmentSource) const {
    if (!folder_ || !supported()) return false;
    std::ifstream in(fileFor(vertexSource, fragmentSource), std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GLenum format = 0;
    // With 4 bytes or fewer there is no binary after the format, and the size subtraction below
    // would reach zero or wrap.
    if (bytes.size() <= sizeof format) return false;
    std::memcpy(&format, bytes.data(), sizeof format);
    glProgramBinary(program, format, bytes.data() + sizeof format, static_cast<GLsizei>(bytes.size() - sizeof format));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A refused entry leaves an error behind; it is answered here, by compiling.
    if (linked == 0) {
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    return linked != 0;
}

void ProgramBinaryCache::store(unsigned program, const char* vertexSource, const char* fragmentSource) const {
    if (!folder_ || !supported()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    // Room for the format in front: a length of 1000 gives 1004 bytes, cut to 904 if the driver
    // writes only 900.
    std::vector<char> bytes(sizeof(GLenum) + static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof format);
    if (written <= 0) return;
    std::memcpy(bytes.data(), &format, sizeof format);
    bytes.resize(sizeof format + static_cast<std::size_t>(written));
    // A cache: any failure only means compiling again next time.
    std::error_code ec;
    fs::create_directories(*folder_, ec);
    const fs::path file = fileFor(vertexSource, fragmentSource);
    fs::path partial = file;
    // The process id keeps two running copies from writing into one partial file.
    partial += ".part" + std::to_string(::getpid());
    {
        // The block closes the stream before the rename gives the file its final name.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            fs::remove(partial, ec);
            return;
        }
    }
    fs::rename(partial, file, ec);
    if (ec) fs::remove(partial, ec);
}

}  // namespace zuvy::frontend
