# Shared build settings. Every library globs its own folders, so adding a source file never
# needs a CMake edit; a folder with no sources yet becomes an empty interface library.

# Assets made at build time (synthesised sounds) live beside the build, not in the tree.
set(KV_GENERATED_ASSETS ${CMAKE_BINARY_DIR}/generated-assets)

add_library(kv_options INTERFACE)
target_include_directories(kv_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_features(kv_options INTERFACE cxx_std_20)
# The tree's and the generated assets' absolute paths are compiled into one generated source
# alone: a path on every command line would make each clone's compiles miss the shared cache.
configure_file(${PROJECT_SOURCE_DIR}/cmake/templates/BuildPaths.cpp.in
    ${CMAKE_BINARY_DIR}/generated-src/BuildPaths.cpp @ONLY)
add_library(kv_build_paths STATIC ${CMAKE_BINARY_DIR}/generated-src/BuildPaths.cpp)
target_include_directories(kv_build_paths PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_features(kv_build_paths PRIVATE cxx_std_20)
target_link_libraries(kv_options INTERFACE kv_build_paths)

function(kv_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
        -Wnon-virtual-dtor -Wno-missing-field-initializers)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wshadow=local)
    endif()
    if(KV_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            # g++ 12 at -O2 reports string concatenations inlined from its own headers as out
            # of bounds; the warnings stay visible, they just do not stop the build.
            target_compile_options(${target} PRIVATE -Wno-error=array-bounds
                -Wno-error=stringop-overflow -Wno-error=stringop-overread -Wno-error=restrict)
        endif()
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

# The test files themselves are compiled with light optimisation and line tables only: most of a
# clean build is spent optimising their expanded assertions, while the code they test keeps the
# build type's flags. Empty: tests take the build type's flags too.
set(KV_TEST_FLAGS "-Og;-g1" CACHE STRING "Extra compile flags of the test binaries (RelWithDebInfo)")

# Each test binary is compiled as a few large units, one per folder of tests: GoogleTest's, the
# JSON layer's and the records' templates and inline code are then compiled once per folder
# instead of once per file. A test file keeps its helpers to itself all the same: names in its
# anonymous namespace must not clash with another file's of the same folder.
option(KV_UNITY_TESTS "Compile each folder of a test binary as one unit" ON)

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
    target_compile_options(${name} PRIVATE "$<$<CONFIG:RelWithDebInfo>:${KV_TEST_FLAGS}>")
    if(KV_UNITY_TESTS)
        foreach(src IN LISTS srcs)
            get_filename_component(dir ${src} DIRECTORY)
            file(RELATIVE_PATH group ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
            set_source_files_properties(${src} PROPERTIES UNITY_GROUP "${group}")
        endforeach()
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endif()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "KV_ASSETS=${PROJECT_SOURCE_DIR}/assets;KV_GENERATED_ASSETS=${KV_GENERATED_ASSETS}")
endfunction()

# kv_game_asset(TARGET): a target that makes files the game loads at run time. `make run`
# builds the target kv_play: the game binary and these, no tests.
function(kv_game_asset target)
    set_property(GLOBAL APPEND PROPERTY KV_GAME_ASSETS ${target})
endfunction()
