#pragma once
// Sharing the game on the desktop: a line about the game with its store link goes on the
// clipboard, for the player to paste to a friend. The menu and the mission both share
// through here.
#include <string>

namespace rl {

// The text that is shared, in the player's language.
std::string shareText();
// True when the text is on the clipboard.
bool shareTheGame();

}  // namespace rl
