# The web build's toolchain: Debian's Emscripten, with the WebAssembly libraries that scripts/web builds
# into its cache (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType, and the header-only libraries).
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE THREEBARS_EMSCRIPTEN_ROOT
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE em_config_result)
if(NOT em_config_result EQUAL 0 OR NOT EXISTS "${THREEBARS_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "Emscripten is not installed: run scripts/web setup (it installs Debian's emscripten)")
endif()
include("${THREEBARS_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

if(DEFINED ENV{THREEBARS_WEB_CACHE})
  set(THREEBARS_WEB_CACHE "$ENV{THREEBARS_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(THREEBARS_WEB_CACHE "$ENV{XDG_CACHE_HOME}/threebars-web")
else()
  set(THREEBARS_WEB_CACHE "$ENV{HOME}/.cache/threebars-web")
endif()
set(THREEBARS_WEB_PREFIX "${THREEBARS_WEB_CACHE}/prefix")
if(NOT EXISTS "${THREEBARS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The WebAssembly libraries are not in ${THREEBARS_WEB_PREFIX}: run scripts/web setup")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${THREEBARS_WEB_PREFIX}")
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer freetype)
  set(${package}_DIR "${THREEBARS_WEB_PREFIX}/lib/cmake/${package}")
endforeach()
foreach(package nlohmann_json spdlog glm CLI11)
  set(${package}_DIR "${CMAKE_CURRENT_LIST_DIR}/cmake/${package}")
endforeach()

# The game catches exceptions (bad content, broken saves): they must work in WebAssembly too. They are
# WebAssembly's own exceptions, not the JavaScript emulation: that one wraps every call that may throw in
# a JavaScript trampoline and costs more than half of the page's start-up. Every C++ object and the link
# use the same model (the link picks Emscripten's exception-enabled C++ libraries from it); browsers
# without WebAssembly exceptions are told so by the page (web/pre.js).
# compat/ holds what this Emscripten's C++ library lacks.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -isystem ${CMAKE_CURRENT_LIST_DIR}/compat -Wno-deprecated-experimental-coroutine")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")
