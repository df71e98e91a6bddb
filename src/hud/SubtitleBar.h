#pragma once
// The line of text at the bottom of the mission view that shows what the commander says
// while his line plays. Off when the player switched subtitles off ("Subtitles" = 0).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class GameObject;
class Text;

class SubtitleBar : public Component {
 public:
  Ref<Text> text;
  Ref<GameObject> plate;  // the backing shown with the text

  // Shows a line for this many seconds (real time: a slow-motion kill does not hold it).
  void show(const std::string& line, double seconds);
  bool showing() const { return remaining_ > 0.0; }
  const std::string& line() const { return line_; }

  void Update() override;

 private:
  void setVisible(bool visible);
  std::string line_;
  double remaining_ = 0.0;
};

}  // namespace rl
