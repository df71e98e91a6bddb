#pragma once
// What the main menu writes each time it opens: the three starting weapons owned
// again, and the language and level keys created if absent. Returns true on the very
// first opening (no language chosen yet), when the language panel comes first.
namespace rl {

bool writeMainMenuDefaults();

}  // namespace rl
