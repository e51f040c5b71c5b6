# The browser build's libraries: static WebAssembly builds of the same Debian
# source packages the desktop links (scripts/web/build-libs.sh, cached outside
# the build tree), under the target names the desktop's dependency file
# gives, so src/ links them the same way on both.

set(ZUVY_WEB_LIBS "" CACHE PATH
    "A finished prefix of scripts/web/build-libs.sh (empty: build or find it in the cache)")
if(ZUVY_WEB_LIBS)
  set(_zuvy_web_prefix "${ZUVY_WEB_LIBS}")
else()
  # Quick when the cache is warm: the script only works out its key.
  execute_process(
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/../../scripts/web/build-libs.sh"
            --prefix-file "${CMAKE_BINARY_DIR}/web-libs-prefix"
    RESULT_VARIABLE _zuvy_web_result)
  if(NOT _zuvy_web_result EQUAL 0)
    message(FATAL_ERROR "scripts/web/build-libs.sh failed")
  endif()
  file(STRINGS "${CMAKE_BINARY_DIR}/web-libs-prefix" _zuvy_web_prefix LIMIT_COUNT 1)
endif()
if(NOT EXISTS "${_zuvy_web_prefix}/.complete")
  message(FATAL_ERROR "${_zuvy_web_prefix} is not a finished library prefix")
endif()
message(STATUS "WebAssembly libraries: ${_zuvy_web_prefix}")
set(ZUVY_WEB_PREFIX "${_zuvy_web_prefix}" CACHE INTERNAL "")

# The JavaScript optimiser that the final link runs loads Debian's acorn.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# zuvy_web_library(TARGET INCLUDES... LIBS...)
function(zuvy_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;COMPILE_OPTIONS;LINK_OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(_includes "")
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND _includes "${ZUVY_WEB_PREFIX}/include/${dir}")
  endforeach()
  set(_libs "")
  foreach(lib IN LISTS ARG_LIBS)
    set(_file "${ZUVY_WEB_PREFIX}/lib/lib${lib}.a")
    if(NOT EXISTS "${_file}")
      message(FATAL_ERROR "${_file} is missing from the library prefix")
    endif()
    list(APPEND _libs "${_file}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${_includes}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_includes}"
    INTERFACE_LINK_LIBRARIES "${_libs}"
    INTERFACE_COMPILE_OPTIONS "${ARG_COMPILE_OPTIONS}"
    INTERFACE_LINK_OPTIONS "${ARG_LINK_OPTIONS}")
endfunction()

# SDL makes the GL context, so it brings the WebGL 2 link settings.
# -sUSE_SDL=0: otherwise emcc puts its own SDL 1 headers ahead of these and
# links its SDL 1 in JavaScript.
zuvy_web_library(PkgConfig::SDL2 INCLUDES SDL2 LIBS SDL2
  COMPILE_OPTIONS "-sUSE_SDL=0"
  LINK_OPTIONS "-sUSE_SDL=0;-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
zuvy_web_library(PkgConfig::BULLET INCLUDES bullet LIBS BulletDynamics BulletCollision LinearMath)
# Desktop code includes <box2d/box2d.h>; the pkg-config flags also name the
# folder itself.
zuvy_web_library(PkgConfig::BOX2D INCLUDES . box2d LIBS box2d)
zuvy_web_library(SQLite::SQLite3 INCLUDES . LIBS sqlite3)
zuvy_web_library(yaml-cpp INCLUDES . LIBS yaml-cpp)
zuvy_web_library(glm::glm INCLUDES .)
add_library(zuvy_recast INTERFACE)
target_link_libraries(zuvy_recast INTERFACE zuvy_web_recast)
zuvy_web_library(zuvy_web_recast INCLUDES recastnavigation LIBS DetourCrowd Detour Recast)
add_library(zuvy_stb INTERFACE)
target_link_libraries(zuvy_stb INTERFACE zuvy_web_stb)
zuvy_web_library(zuvy_web_stb INCLUDES stb LIBS stb)

# One thread: no -pthread, so the site needs no cross-origin isolation.
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
endif()

# GoogleTest and Google Benchmark exist only for the desktop here.
if(ZUVY_BUILD_TESTS OR ZUVY_BUILD_BENCH)
  message(FATAL_ERROR "a WebAssembly build takes ZUVY_BUILD_TESTS=OFF and ZUVY_BUILD_BENCH=OFF "
                      "(the browser's tests are tests/web)")
endif()
