# The browser build (emcmake cmake ... -DBRICKWAVE_WEB_PREFIX=<prefix>): the libraries come
# from the prefix that scripts/web_deps.sh fills, under the same target names the desktop
# build finds on the machine, so the folders' CMake files need no second spelling.
set(BRICKWAVE_WEB_PREFIX "" CACHE PATH "Prefix with the libraries built for the browser")
if(NOT IS_DIRECTORY "${BRICKWAVE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "BRICKWAVE_WEB_PREFIX must name the prefix scripts/web_deps.sh built")
endif()
set(web_prefix ${BRICKWAVE_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${web_prefix})
list(APPEND CMAKE_PREFIX_PATH ${web_prefix})

# Exceptions as wasm instructions: fast, and the game catches what it throws.
add_compile_options(-fwasm-exceptions)
# wasm SIMD, with emscripten's SSE2 headers over it: the rasterizer's SSE2 spans run as wasm
# vector code (every browser since 2021 and node 16 have it).
add_compile_options(-msimd128 -msse2)
add_link_options(-msimd128)
# clang's -Wconversion also reports sign changes, which the desktop's GCC does not, and the
# coroutine bridge below is the deprecated spelling by design.
add_compile_options(-Wno-sign-conversion -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# libc++ 13 gaps (coroutines under experimental, bit_cast, floating from_chars/to_chars).
set(web_compat ${PROJECT_SOURCE_DIR}/platform/core/web_compat)
add_compile_options("SHELL:-include ${web_compat}/LibcxxBridge.h" "SHELL:-isystem ${web_compat}")

find_package(box2d REQUIRED CONFIG)
# Built with 64-bit user data (scripts/web_deps.sh), which its headers must be told of too.
set_property(TARGET box2d::box2d APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS B2_USER_SETTINGS)
find_package(fmt REQUIRED CONFIG)
find_package(GTest REQUIRED CONFIG)

# A library added as -lNAME would make emcc fetch its own port: every one goes by its path.
function(web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(includes "")
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes ${web_prefix}/include${dir})
  endforeach()
  set(libs "")
  foreach(lib ${ARG_LIBS})
    if(NOT EXISTS ${web_prefix}/lib/lib${lib}.a)
      message(FATAL_ERROR "${web_prefix}/lib/lib${lib}.a is missing: run scripts/web_deps.sh")
    endif()
    list(APPEND libs ${web_prefix}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                           INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

web_library(PkgConfig::SDL2 INCLUDES / /SDL2 LIBS SDL2_ttf SDL2_mixer freetype SDL2)
web_library(PkgConfig::STB INCLUDES /stb LIBS stb)
web_library(nlohmann_json::nlohmann_json INCLUDES /)
# Single-threaded: the platform layer runs background work inline (WorkerThreads).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
