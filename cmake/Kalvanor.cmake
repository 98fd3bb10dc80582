# Shared build settings. Every library globs its own folders, so adding a source file never
# needs a CMake edit; a folder with no sources yet becomes an empty interface library.

# Assets made at build time (synthesised sounds) live beside the build, not in the tree.
set(KV_GENERATED_ASSETS ${CMAKE_BINARY_DIR}/generated-assets)

add_library(kv_options INTERFACE)
target_include_directories(kv_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_features(kv_options INTERFACE cxx_std_20)
target_compile_definitions(kv_options INTERFACE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KV_GENERATED_ASSETS_DIR="${KV_GENERATED_ASSETS}")

function(kv_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
        -Wnon-virtual-dtor -Wno-missing-field-initializers)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wshadow=local)
    endif()
    if(KV_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# The standard and library headers most compile units parse: precompiled once per target.
# Test binaries add GoogleTest. Every file still includes what it uses: KV_PCH=OFF must build.
option(KV_PCH "Precompile the heaviest standard and library headers" ON)
set(KV_PCH_HEADERS <algorithm> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <vector> <nlohmann/json.hpp>)
function(kv_precompile target)
    if(KV_PCH)
        target_precompile_headers(${target} PRIVATE ${KV_PCH_HEADERS} ${ARGN})
    endif()
endfunction()

# kv_add_library(NAME DIRS dir... [DEPS lib...])
function(kv_add_library name)
    cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
    set(srcs)
    foreach(d IN LISTS A_DIRS)
        file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
        list(APPEND srcs ${s})
    endforeach()
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_link_libraries(${name} PUBLIC kv_options ${A_DEPS})
        kv_warnings(${name})
        kv_precompile(${name})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE kv_options ${A_DEPS})
    endif()
endfunction()

# kv_add_test(NAME DIRS dir... [DEPS lib...]): one GoogleTest binary per tree of tests.
function(kv_add_test name)
    cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
    set(srcs)
    foreach(d IN LISTS A_DIRS)
        file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
        list(APPEND srcs ${s})
    endforeach()
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    kv_warnings(${name})
    kv_precompile(${name} <gtest/gtest.h> <gmock/gmock.h>)
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "KV_ASSETS=${PROJECT_SOURCE_DIR}/assets;KV_GENERATED_ASSETS=${KV_GENERATED_ASSETS}")
endfunction()

# kv_game_asset(TARGET): a target that makes files the game loads at run time. `make run`
# builds the target kv_play: the game binary and these, no tests.
function(kv_game_asset target)
    set_property(GLOBAL APPEND PROPERTY KV_GAME_ASSETS ${target})
endfunction()
