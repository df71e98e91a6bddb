#pragma once
// `ridgeline prefs dump|get KEY|set KEY TYPE VALUE|delete KEY`: reads and edits the save.
#include <iosfwd>
#include <string>
#include <vector>

namespace rl {
class PreferenceStore;
}

namespace rl::app {

int runPrefsCommand(PreferenceStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace rl::app
