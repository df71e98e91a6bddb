#pragma once
// The line of text at the bottom of the mission view that shows what the commander says
// while his line plays. Off when the player switched subtitles off ("Subtitles" = 0).
// While a panel whose buttons sit down there is up (the result, the pause menu), the
// line moves to the top edge of the screen.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace rl {

class GameObject;
class Text;

class SubtitleBar : public Component {
 public:
  Ref<Text> text;
  Ref<GameObject> plate;  // the backing shown with the text
  std::vector<Ref<GameObject>> raisedOver;
  float raisedY = 46.0f;  // the line's centre below the top edge while raised (reference pixels)

  // Shows a line for this many seconds (real time: a slow-motion kill does not hold it).
  void show(const std::string& line, double seconds);
  bool showing() const { return remaining_ > 0.0; }
  const std::string& line() const { return line_; }

  void Update() override;

  bool raised() const { return raised_; }

 private:
  void setVisible(bool visible);
  void keepClearOfPanels();
  bool raised_ = false;
  float loweredY_ = 0.0f;
  bool lowKnown_ = false;
  std::string line_;
  double remaining_ = 0.0;
};

}  // namespace rl
