#!/usr/bin/env bash
# build-libs.sh [--prefix-file FILE]
#
# Builds the libraries the game links as static WebAssembly libraries, from
# Debian's source packages of the versions this machine's desktop build links,
# into a cache outside the build tree:
#
#   ${ZUVY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zuvy-girl/web}/libs/KEY/
#
# KEY covers the package versions, the emcc version and these scripts, so a
# second run with nothing changed fetches and compiles nothing. The finished
# prefix (include/, lib/) is printed last, and written to FILE when asked.
# No threads: the browser build runs on one thread so that it needs no
# cross-origin isolation from the server.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

prefix_file=""
if [ "${1:-}" = "--prefix-file" ]; then
  prefix_file="$2"
fi

cache="${ZUVY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zuvy-girl/web}"
jobs="${ZUVY_WEB_JOBS:-${JOBS:-$(nproc)}}"
export NODE_PATH=/usr/share/nodejs

# Source package, the desktop's -dev package whose version it follows, and
# the version used when that package is not installed.
packages=(
  "libsdl2 libsdl2-dev 2.26.5+dfsg-1"
  "bullet libbullet-dev 3.24+dfsg-2"
  "box2d libbox2d-dev 2.4.1-3"
  "recastnavigation librecast-dev 1.5.1+git20210215.e75adf8-1"
  "yaml-cpp libyaml-cpp-dev 0.7.0+dfsg-8"
  "sqlite3 libsqlite3-dev 3.40.1-2+deb12u2"
  "glm libglm-dev 0.9.9.8+ds-6"
  "libstb libstb-dev 0.0~git20220908.8b5f1f3+ds-1"
)

specs=()
declare -A version
for line in "${packages[@]}"; do
  read -r src dev fallback <<<"$line"
  v="$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null || true)"
  if [ -z "$v" ]; then
    v="$(dpkg-query -W -f='${source:Version}' "$dev:$(dpkg --print-architecture)" 2>/dev/null || true)"
  fi
  version[$src]="${v:-$fallback}"
  specs+=("$src=${version[$src]}")
done

# sed reads all of it: a reader that stops early can make emcc fail on a
# broken pipe.
emcc_version="$(emcc --version | sed -n 1p)"
key="$( { printf '%s\n' "${specs[@]}"; echo "$emcc_version";
          cat "$here/build-libs.sh" "$here/fetch-sources.sh"; } | sha256sum | cut -c1-16)"
prefix="$cache/libs/$key"

finish() {
  [ -n "$prefix_file" ] && printf '%s\n' "$prefix" >"$prefix_file"
  echo "$prefix"
}

if [ -f "$prefix/.complete" ]; then
  finish
  exit 0
fi

mkdir -p "$cache/libs"
# Two builds starting at once (two work trees, CI beside a developer) take
# turns; the second finds the first one's result.
exec 9>"$cache/libs/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  finish
  exit 0
fi

started=$SECONDS
bash "$here/fetch-sources.sh" "$cache" "${specs[@]}"

tree() { echo "$cache/sources/${1}_${version[$1]}/tree"; }

work="$cache/libs/$key.partial"
rm -rf "$work"
mkdir -p "$work/build" "$work/prefix/include" "$work/prefix/lib"
out="$work/prefix"
cflags="-O2"
# The game's errors are WebAssembly exceptions; the C++ libraries are built
# the same way, so one thrown inside yaml-cpp unwinds through its frames with
# their destructors run and reaches the game's handler.
cxxflags="-O2 -fwasm-exceptions"

cmake_lib() {
  local name="$1" srcdir="$2"
  shift 2
  echo "build-libs: $name"
  emcmake cmake -S "$srcdir" -B "$work/build/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out" \
    -DCMAKE_C_FLAGS_RELEASE="$cflags" -DCMAKE_CXX_FLAGS_RELEASE="$cxxflags" \
    -DBUILD_SHARED_LIBS=OFF -Wno-dev "$@" >"$work/build/$name.log" 2>&1 ||
    { tail -n 30 "$work/build/$name.log" >&2; exit 1; }
}

build_install() {
  local name="$1"
  shift
  cmake --build "$work/build/$name" -j "$jobs" "$@" >>"$work/build/$name.log" 2>&1 ||
    { tail -n 30 "$work/build/$name.log" >&2; exit 1; }
}

# SDL2: its own CMake build knows Emscripten (video through WebGL, audio
# through Web Audio, input from the page's events).
cmake_lib sdl2 "$(tree libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
build_install sdl2 --target install

# Bullet: the three libraries the game links; the rest of the tree (demos,
# soft bodies, the robotics extras) is not built.
cmake_lib bullet "$(tree bullet)" -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=OFF
build_install bullet --target BulletDynamics BulletCollision LinearMath
cp "$work/build/bullet/src/BulletDynamics/libBulletDynamics.a" \
   "$work/build/bullet/src/BulletCollision/libBulletCollision.a" \
   "$work/build/bullet/src/LinearMath/libLinearMath.a" "$out/lib/"
mkdir -p "$out/include/bullet"
(cd "$(tree bullet)/src" && find . \( -name '*.h' -o -name '*.hpp' \) -print0 |
  xargs -0 cp --parents -t "$out/include/bullet")

cmake_lib box2d "$(tree box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF
build_install box2d --target install

cmake_lib recast "$(tree recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF \
  -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
build_install recast --target install

cmake_lib yaml-cpp "$(tree yaml-cpp)" -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF \
  -DYAML_CPP_BUILD_CONTRIB=OFF -DYAML_BUILD_SHARED_LIBS=OFF
build_install yaml-cpp --target install

# SQLite: the source tree makes its one-file amalgamation with host tools
# (a C compiler and tclsh), which is then compiled for WebAssembly. One
# thread, no loadable extensions: the browser has neither.
echo "build-libs: sqlite3"
mkdir -p "$work/build/sqlite3"
(cd "$work/build/sqlite3" &&
  "$(tree sqlite3)/configure" --disable-tcl --disable-readline >configure.log 2>&1 &&
  make -j "$jobs" sqlite3.c >make.log 2>&1) ||
  { tail -n 30 "$work/build/sqlite3/"*.log >&2; exit 1; }
emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -DSQLITE_MAX_DEFAULT_PAGE_SIZE=32768 \
  -c "$work/build/sqlite3/sqlite3.c" -o "$work/build/sqlite3/sqlite3.o"
emar rcs "$out/lib/libsqlite3.a" "$work/build/sqlite3/sqlite3.o"
cp "$work/build/sqlite3/sqlite3.h" "$work/build/sqlite3/sqlite3ext.h" "$out/include/"

# glm is headers only.
cp -r "$(tree glm)/glm" "$out/include/glm"
find "$out/include/glm" -name CMakeLists.txt -delete

# stb: the implementations of the headers the game uses, as the desktop's
# libstb carries them.
echo "build-libs: stb"
mkdir -p "$out/include/stb" "$work/build/stb"
cp "$(tree libstb)"/stb_*.h "$out/include/stb/"
cat >"$work/build/stb/stb.c" <<'EOF'
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
EOF
emcc $cflags -I"$out/include/stb" -c "$work/build/stb/stb.c" -o "$work/build/stb/stb.o"
emar rcs "$out/lib/libstb.a" "$work/build/stb/stb.o"

printf '%s\n' "${specs[@]}" "$emcc_version" >"$out/VERSIONS"
touch "$out/.complete"
rm -rf "$prefix"
mv "$out" "$prefix"
rm -rf "$work"
echo "build-libs: done in $((SECONDS - started)) s"
finish
