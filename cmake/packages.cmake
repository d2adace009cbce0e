# What tools/packages.txt installs. asio, tweeny and utfcpp are plain headers on the system's include path.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(GTest REQUIRED)

# The battle alone, for a processor of another kind: tools/packages_arm64.txt installs what it needs.
option(VORN_BATTLE_ONLY "Build only the battle and its tests" OFF)
if(VORN_BATTLE_ONLY)
    return()
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET GLOBAL sdl2 SDL2_image SDL2_mixer SDL2_ttf)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET GLOBAL glesv2)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET GLOBAL nettle)

find_package(CLI11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(benchmark REQUIRED)
