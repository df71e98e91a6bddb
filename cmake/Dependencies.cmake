# Every external library is found here once and exposed as an imported target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(glm REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(CURL REQUIRED)

pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

# Recast/Detour ship no CMake or pkg-config files on Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(rl_recast INTERFACE)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIB ${lib} REQUIRED)
  target_link_libraries(rl_recast INTERFACE ${RECAST_${lib}_LIB})
endforeach()
target_include_directories(rl_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(rl_stb INTERFACE)
target_include_directories(rl_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

if(RIDGELINE_TESTS)
  find_package(GTest REQUIRED)
  # A real web server on the loopback for the tests of what talks to the network.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  include(GoogleTest)
endif()
if(RIDGELINE_BENCH)
  find_package(benchmark REQUIRED)
endif()
