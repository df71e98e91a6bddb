#pragma once
// The console's commands, by name:
//   help                              the commands and what they take
//   tap NAME                          presses the interface button NAME, as a finger would
//   press INPUT / release INPUT       holds or lets go of a named input ("Fire1", "Jump")
//   look DX DY                        turns the view as a mouse moved DX, DY pixels would
//   wait SECONDS / waitframes N       lets the game run before the next line
//   waitfor BUTTON [SECONDS]          lets it run until BUTTON can be tapped (at most 30 s)
//   screenshot FILE.png               saves the last frame drawn
//   scene NAME                        loads a scene ("main_menu", "1")
//   level N                           plays level N of the campaign
//   prefs get KEY / prefs set KEY int|float|string VALUE
//                                     reads or writes the save, checked as `ridgeline prefs` does
//   timescale X                       game speed, 0 (paused) to 100
//   fps                               frames a second of wall-clock time
//   kill                              the player dies (to try the replay and respawn)
//   quit                              ends the run
// A development build also has:
//   give coins|medkit|airstrike N     adds to the saved coins or supplies
//   god                               the player takes no damage (again: takes damage)
#include <string>
#include <vector>

namespace rl::app {

class Console;

// Runs one command (its words, the first the name); every answer goes through the console.
void runConsoleCommand(Console& console, const std::vector<std::string>& words);

}  // namespace rl::app
