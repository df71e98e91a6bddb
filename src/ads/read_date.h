#pragma once
// The remote ad level: one integer, "Priority", from the remote-configuration document,
// 0 until it arrives. 1 on a Saturday or a Sunday counts as 2; a development build always
// has 2. The ad manager reads it through `MyAdSettingValue`.
#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace rl {

class read_date : public Component {
 public:
  static int MyAdSettingValue;
  static void resetStatics() { MyAdSettingValue = 0; }

  bool IsHoliday = true;      // kept as the game's own field; no rule reads it
  std::string configUrl;      // the remote-configuration document (data/config.json)
  bool developmentBuild = false;

  // Starts the one fetch of the run (at the first frame, so a scene can set the fields).
  void Start() override;

  // The document has arrived: a JSON object with an integer "Priority" (absent or not an
  // integer of 0..2: 0, with a warning). `weekday` counts from Sunday = 0; -1 reads the
  // device's local date.
  void FetchCompleted(const std::string& document, int weekday = -1);

  static int levelFromDocument(const std::string& document, int weekday, bool developmentBuild);
  static int adLevelFor(std::optional<int> priority, int weekday, bool developmentBuild);
};

}  // namespace rl
