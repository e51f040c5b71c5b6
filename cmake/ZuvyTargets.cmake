# Helpers that give every target of ours the same flags and keep the list of
# object libraries that executables link whole.

# -Wnull-dereference is left out: with optimisation on it reports false
# positives inside the standard library's own headers.
set(ZUVY_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wimplicit-fallthrough -Winvalid-pch)

function(zuvy_set_flags target)
  target_compile_options(${target} PRIVATE ${ZUVY_WARNINGS})
  # SDL's flags define _REENTRANT (a no-op for today's C library); every
  # target defines it too, so that all of them can share one precompiled
  # header, which the compiler refuses when command-line macros differ.
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  # The browser build has one thread (platform/core/Threads.h).
  # The game's errors are exceptions caught around each callback:
  # WebAssembly's own exception handling keeps that cheap.
  if(EMSCRIPTEN)
    target_compile_definitions(${target} PRIVATE ZUVY_THREADS=0)
    target_compile_options(${target} PRIVATE -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
    target_link_options(${target} PRIVATE -fwasm-exceptions)
  endif()
  if(ZUVY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ZUVY_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(ZUVY_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

# One precompiled header for all our code: the standard library headers
# that nearly every file includes. Parsing them is most of a file's compile
# time, so every library and test reuses this one. Headers of our own stay
# out: a file that uses the engine or the registry says so, and the include
# check (scripts/check-includes.py) can see what each folder uses.
function(zuvy_make_pch)
  if(TARGET zuvy_pch)
    return()
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/zuvy_pch.cpp "// precompiled header carrier\n")
  add_library(zuvy_pch OBJECT ${CMAKE_BINARY_DIR}/zuvy_pch.cpp)
  target_include_directories(zuvy_pch PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(zuvy_pch PRIVATE glm::glm)
  target_precompile_headers(zuvy_pch PRIVATE
    <algorithm> <functional> <map> <memory> <optional> <span> <string>
    <string_view> <unordered_map> <variant> <vector> <filesystem>)
  zuvy_set_flags(zuvy_pch)
endfunction()

function(zuvy_use_pch target)
  zuvy_make_pch()
  target_precompile_headers(${target} REUSE_FROM zuvy_pch)
endfunction()

# zuvy_library(NAME SOURCES... [DEPS libs...])
# An object library of our code. DEPS are other libraries (ours or external).
function(zuvy_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  zuvy_set_flags(${name})
  zuvy_use_pch(${name})
  set_property(GLOBAL APPEND PROPERTY ZUVY_OBJECT_LIBS ${name})
endfunction()

# Links every object library of ours into an executable, so that all
# registration blocks are present. The objects are linked once, into one
# shared library, and every executable (the game, each test binary, each
# benchmark) links that: a build links the big set of objects one time
# instead of once per program.
# WebAssembly has no shared libraries: there zuvy_game is an archive that
# programs link whole, so the registration blocks stay in.
if(EMSCRIPTEN)
  set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
  set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
      "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
endif()
function(zuvy_game_library)
  if(NOT TARGET zuvy_game)
    get_property(libs GLOBAL PROPERTY ZUVY_OBJECT_LIBS)
    if(EMSCRIPTEN)
      add_library(zuvy_game STATIC)
    else()
      add_library(zuvy_game SHARED)
    endif()
    target_link_libraries(zuvy_game PUBLIC ${libs})
    zuvy_set_flags(zuvy_game)
  endif()
endfunction()

function(zuvy_link_everything target)
  zuvy_game_library()
  if(EMSCRIPTEN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,zuvy_game>")
  else()
    target_link_libraries(${target} PRIVATE zuvy_game)
  endif()
  zuvy_set_flags(${target})
endfunction()

# zuvy_front_end_library(NAME SOURCES... [DEPS libs...])
# A front end (the desktop's window, the browser's page): a library of its
# own over zuvy_game, so the core, the game and the headless runner never
# link a window system or GL. Front ends register no classes.
function(zuvy_front_end_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  zuvy_game_library()
  if(EMSCRIPTEN)
    add_library(${name} STATIC ${ARG_SOURCES})
  else()
    add_library(${name} SHARED ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC zuvy_game ${ARG_DEPS})
  zuvy_set_flags(${name})
  zuvy_use_pch(${name})
endfunction()

# zuvy_test(NAME SOURCES... [LIBS libs...] [LABELS labels...])
# A GoogleTest binary; every test case becomes a ctest test. Without LIBS it
# links every library of ours (what a test of game code needs); with LIBS
# only those, so a low-level service can be tested on its own.
function(zuvy_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  if(ARG_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    zuvy_set_flags(${name})
  else()
    zuvy_link_everything(${name})
    target_link_libraries(${name} PRIVATE zuvy_test_support)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  # The shared precompiled header is built as library code (-fPIC); a test's
  # own files must be compiled the same way to use it.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${name} PRIVATE -fPIC)
  zuvy_use_pch(${name})
  target_compile_definitions(${name} PRIVATE ZUVY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(labels unit ${ARG_LABELS})
  if("threads" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY ZUVY_THREAD_TESTS ${name})
  endif()
  # gtest_discover_tests splits a list of labels into separate properties,
  # so the labels are set by a script that runs after discovery.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS)
  set(label_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(GENERATE OUTPUT ${label_script} CONTENT
    "foreach(t IN LISTS ${name}_TESTS)\n  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${labels}\")\nendforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_script})
endfunction()
