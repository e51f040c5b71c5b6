# Helpers that give every target of ours the same flags and keep the list of
# object libraries that executables link whole.

set(ZUVY_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference
    -Wimplicit-fallthrough)

function(zuvy_set_flags target)
  target_compile_options(${target} PRIVATE ${ZUVY_WARNINGS})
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

# zuvy_library(NAME SOURCES... [DEPS libs...])
# An object library of our code. DEPS are other libraries (ours or external).
function(zuvy_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  zuvy_set_flags(${name})
  set_property(GLOBAL APPEND PROPERTY ZUVY_OBJECT_LIBS ${name})
endfunction()

# Links every object library of ours into an executable, so that all
# registration blocks are present.
function(zuvy_link_everything target)
  get_property(libs GLOBAL PROPERTY ZUVY_OBJECT_LIBS)
  foreach(lib IN LISTS libs)
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
  zuvy_set_flags(${target})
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
