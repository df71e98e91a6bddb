#pragma once
// The game keeps some state in class statics that outlive scenes (the mission's counters,
// the golden bullet, the menus' one-shot flags). A test that plays the game puts all of
// them back to their values at program start, before and after it plays, through this one
// function. A new static in a game folder joins the list in GameStatics.cpp; the test
// GameStatics.EveryStaticIsReset fails until it does.
namespace rl::test {

void resetGameStatics();

}  // namespace rl::test
