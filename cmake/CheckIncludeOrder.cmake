# cmake -DSOURCE_DIR=<repository> -P CheckIncludeOrder.cmake
# Fails, listing every offending line, when an include breaks the order of the folders:
# the engine (src/platform/) and its tests include only the engine; each game folder
# includes only the engine, itself and the layers below it (cmake/GameLayers.cmake).
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludeOrder: pass -DSOURCE_DIR=<the repository>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/GameLayers.cmake)

set(faults)

# Appends to `faults` each include of `file` whose first folder is not in `allowed`. A
# game folder's Messages.h (names and argument types, nothing else) may be included from
# any game folder: a message is how a lower piece reaches a higher one.
function(check_file file allowed why)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
  set(found ${faults})
  get_filename_component(name ${file} NAME)
  foreach(line ${lines})
    if(name STREQUAL "Messages.h")
      if(NOT line MATCHES "\"platform/core/Message\\.h\"")
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        string(STRIP "${line}" line)
        list(APPEND found "${rel}: ${line} (a Messages.h includes only platform/core/Message.h)")
      endif()
      continue()
    endif()
    if(line MATCHES "\"[a-z_]+/Messages\\.h\"" AND NOT allowed STREQUAL "platform"
       AND NOT line MATCHES "\"platform/")
      continue()
    endif()
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" target "${line}")
    if(NOT target IN_LIST allowed)
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
      string(STRIP "${line}" line)
      list(APPEND found "${rel}: ${line} (${why})")
    endif()
  endforeach()
  set(faults ${found} PARENT_SCOPE)
endfunction()

# The engine knows no game folder.
file(GLOB_RECURSE engine_files ${SOURCE_DIR}/src/platform/*.h ${SOURCE_DIR}/src/platform/*.cpp
     ${SOURCE_DIR}/tests/platform/*.h ${SOURCE_DIR}/tests/platform/*.cpp)
foreach(f ${engine_files})
  check_file(${f} "platform" "the engine includes only the engine")
endforeach()

# Each game folder: the engine, itself, and what lies below it.
file(GLOB src_dirs LIST_DIRECTORIES true ${SOURCE_DIR}/src/*)
foreach(dir ${src_dirs})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(folder ${dir} NAME)
  if(folder STREQUAL "platform")
    continue()
  endif()
  rl_game_folders_below(${folder} below layer)
  if(layer EQUAL -1)
    list(APPEND faults "src/${folder}/ is in no layer: add it to RL_GAME_LAYERS in cmake/GameLayers.cmake")
    continue()
  endif()
  set(allowed platform ${folder} ${below})
  list(JOIN below ", " below_text)
  if(below_text STREQUAL "")
    set(below_text "nothing")
  endif()
  file(GLOB_RECURSE files ${dir}/*.h ${dir}/*.cpp)
  foreach(f ${files})
    check_file(${f} "${allowed}" "${folder} may include the engine, itself and ${below_text}")
  endforeach()
endforeach()

list(LENGTH faults count)
if(count GREATER 0)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${count} include(s) break the order of the folders:\n  ${text}")
endif()
message(STATUS "Includes follow the order of the folders")
