#pragma once
// A console line split into words: spaces part them, double quotes keep spaces inside one
// ("screenshot \"my shot.png\""), a backslash takes the next character as it is. A line
// whose first word starts with '#' is a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rl::app {

// Empty for a blank line or a comment; nullopt with `error` for a quote left open.
std::optional<std::vector<std::string>> splitConsoleLine(std::string_view line, std::string& error);

// The lines of a script file. False with `error` when it is not a regular file, is larger
// than a script can be, or cannot be read.
bool readConsoleScript(const std::string& path, std::vector<std::string>& lines, std::string& error);

}  // namespace rl::app
