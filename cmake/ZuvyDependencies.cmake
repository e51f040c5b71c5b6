# External libraries, all from Debian packages (scripts/install-deps.sh).

# The browser build compiles the same packages' sources for WebAssembly.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web/ZuvyWebDependencies.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(glm REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# Recast/Detour ship no CMake or pkg-config files: find them by name.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(zuvy_recast INTERFACE)
target_include_directories(zuvy_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(zuvy_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_library(zuvy_stb INTERFACE)
target_include_directories(zuvy_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
find_library(STB_LIBRARY stb REQUIRED)
target_link_libraries(zuvy_stb INTERFACE ${STB_LIBRARY})

if(ZUVY_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(ZUVY_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
