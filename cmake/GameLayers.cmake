# The game's folders under src/, from the bottom up. A folder may include the engine
# (src/platform/), itself, and the folders of the layers below its own; folders that
# share a layer stand beside each other and include neither. Where a lower folder has to
# reach a higher one it goes through a message or a small interface the scene wires.
# The build links each folder as rl_game_<folder> against the layers below it, and the
# test GameLayers.IncludeOrder fails on an include that goes the wrong way.
set(RL_GAME_LAYERS
  "common"      # the shared vocabulary: saved keys, settings, table reading, mission statics
  "ads,audio"   # the game's services
  "combat"      # weapons, bullets, the soldiers' damage and death
  "enemies"     # vehicles
  "level"       # the tables and the mission's flow: waves, starter, game end
  "hud,meta"    # the in-game GUI; the start-up and the menus
  "scenes"      # builders that put it all together and wire it
)

# Sets <out> to the folders of the layers strictly below <folder>'s, and <layer> to its
# layer's index (-1 when the folder is not in the table).
function(rl_game_folders_below folder out layer)
  set(below)
  set(index 0)
  set(found -1)
  foreach(entry ${RL_GAME_LAYERS})
    string(REPLACE "," ";" members "${entry}")
    if(folder IN_LIST members)
      set(found ${index})
      break()
    endif()
    list(APPEND below ${members})
    math(EXPR index "${index} + 1")
  endforeach()
  if(found EQUAL -1)
    set(below)
  endif()
  set(${out} ${below} PARENT_SCOPE)
  set(${layer} ${found} PARENT_SCOPE)
endfunction()

# Every game folder, bottom up.
function(rl_all_game_folders out)
  set(all)
  foreach(entry ${RL_GAME_LAYERS})
    string(REPLACE "," ";" members "${entry}")
    list(APPEND all ${members})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
