#pragma once

// OpenGL for the front end: 3.3 core through libepoxy on the desktop,
// OpenGL ES 3.0 (WebGL 2) in the browser. The front end keeps to what both
// have; the few differences are where they are used (the version line below,
// program binaries, the font atlases' single channel).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// Named by the desktop's code path only; GL ES has no swizzle.
#define GL_TEXTURE_SWIZZLE_RGBA 0x8E46
#else
#include <epoxy/gl.h>
#endif

namespace zuvy::frontend {

// Every shader is written once, starting "#version 330 core"; the browser's
// GL compiles it with this line in its place instead.
inline constexpr bool kGlEs =
#ifdef __EMSCRIPTEN__
    true;
#else
    false;
#endif
inline constexpr const char* kGlslVersionLine =
    kGlEs ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";

}  // namespace zuvy::frontend
