include(${CMAKE_CURRENT_LIST_DIR}/generated.cmake)

set(VORN_COMMON_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map>
    <memory> <mutex> <numeric> <optional> <set> <span> <stdexcept> <string> <string_view> <unordered_map>
    <unordered_set> <utility> <variant> <vector>
    <fmt/core.h> <glm/mat4x4.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/common.hpp> <glm/geometric.hpp>)

# Each target precompiles the common headers itself: one shared header would be rejected wherever a package adds
# its own definitions (SDL, GoogleTest), and a rejected one is an error under -Werror.
function(vorn_precompile target)
    target_precompile_headers(${target} PRIVATE ${VORN_COMMON_HEADERS} ${ARGN})
endfunction()

# The source of a target that has no code yet.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")

# vorn_library(NAME FOLDERS folder... [EXCEPT regex] [SOURCES file...] [USES target...] [WRAPS package...])
# A static library of every .cpp under the folders. What it WRAPS stays out of its headers.
function(vorn_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "EXCEPT" "FOLDERS;SOURCES;USES;WRAPS")
    list(TRANSFORM ARG_FOLDERS APPEND "/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_FOLDERS})
    if(ARG_EXCEPT)
        list(FILTER sources EXCLUDE REGEX ${ARG_EXCEPT})
    endif()
    if(NOT sources AND NOT ARG_SOURCES)
        set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
    endif()

    add_library(${name} STATIC ${sources} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC fmt::fmt ${ARG_USES} PRIVATE ${ARG_WRAPS})
    vorn_precompile(${name})
endfunction()

# vorn_program(NAME MAIN library...)
function(vorn_program name main)
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${ARGN})
    vorn_precompile(${name})
endfunction()
