#pragma once
// Rows of the settings pages: a caption at the left, then a "−" value "+" stepper or an
// ON / OFF switch. Each control shows its value again after every press through `show`.
#include "platform/core/Math.h"

#include <functional>
#include <string>

namespace rl {
class GameObject;
class Runtime;
class Text;
class Transform;
}  // namespace rl

namespace rl::settings_rows {

// The row's caption at the card's left.
void caption(Runtime& rt, Transform& body, const std::string& name, float y, const std::string& text);

// "−" [value] "+": `step(±1)` changes the setting; `text()` says it.
Text& stepper(Runtime& rt, Transform& body, const std::string& name, float x, float y, float width,
              std::function<void(int)> step, std::function<std::string()> text);

// An ON / OFF switch over `get` / `set`.
void onOff(Runtime& rt, Transform& body, const std::string& name, float x, float y,
           std::function<bool()> get, std::function<void(bool)> set);

// The interface click, on the main camera's object.
void click(Runtime& rt);

}  // namespace rl::settings_rows
