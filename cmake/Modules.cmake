# rl_platform_module(NAME DEPS ...): a static library rl_NAME from the .cpp files of the
# calling folder, with src/ as include root. Platform modules never include game code.
function(rl_platform_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(rl_${name} STATIC ${sources})
  target_include_directories(rl_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(rl_${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY RL_PLATFORM_MODULES rl_${name})
endfunction()
