#pragma once
// The console's drop-down in the window: the key left of 1 opens and closes it, typing
// goes into its line (and not to the game) while it is open, Enter runs the line, Escape
// closes it, Up and Down walk through the lines typed before. It shows the last lines of
// the console's history over the top of the screen, above every other interface.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <SDL_events.h>

#include <string>
#include <vector>

namespace rl {
class Text;
}

namespace rl::app {

class Console;

class ConsoleView : public Component {
 public:
  // The view on the console's object, its panel built and hidden.
  static ConsoleView& install(Console& console);

  bool open() const { return open_; }
  void setOpen(bool on);
  // True when the event was the console's (the game must not see it).
  bool handleEvent(const SDL_Event& event);
  const std::string& line() const { return line_; }

  void LateUpdate() override;

 private:
  void refresh();

  Ref<Console> console_;
  Ref<GameObject> panel_;
  Ref<Text> text_;
  bool open_ = false;
  std::string line_;
  std::vector<std::string> typed_;
  std::size_t recall_ = 0;
  std::size_t shownHistory_ = static_cast<std::size_t>(-1);
  bool dirty_ = true;
};

}  // namespace rl::app
