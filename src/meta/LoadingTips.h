#pragma once
// The loading screens' tips, from data/tips.json ({"tips": ["...", ...]}). A missing or
// broken file, or an entry that is not a text, is reported in the log and left out:
// the screens then show fewer tips, or none.
#include <filesystem>
#include <string>
#include <vector>

namespace rl {

std::vector<std::string> loadLoadingTips(const std::filesystem::path& file);

}  // namespace rl
