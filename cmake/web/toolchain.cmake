# The Emscripten toolchain of the emcc on PATH (Debian's package keeps it under
# /usr/share/emscripten; another install keeps it elsewhere).
execute_process(COMMAND em-config EMSCRIPTEN_ROOT
                OUTPUT_VARIABLE ZUVY_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE ZUVY_EM_CONFIG_RESULT)
if(NOT ZUVY_EM_CONFIG_RESULT EQUAL 0 OR NOT EXISTS "${ZUVY_EMSCRIPTEN_ROOT}")
  message(FATAL_ERROR "em-config found no Emscripten: run scripts/web/install-deps.sh")
endif()
include("${ZUVY_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
