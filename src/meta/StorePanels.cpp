/*
 * Moves count through the pages and shows only the page at that index. Enabling goes back to page
 * 0; each step clicks, moves count with wrap-around, then redisplays.
 */
#include "meta/StorePanels.h"

#include "audio/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace rl {
namespace {

void click(Runtime& rt) {
  if (GameObject* camera = rt.findWithTag("MainCamera")) camera->sendMessage(msg::audio::Click);
}

}  // namespace

void StorePanels::OnEnable() {
  count = 0;
  showOnly(0);
}

void StorePanels::showOnly(int index) {
  for (std::size_t i = 0; i < panels.size(); ++i)
    if (panels[i]) panels[i]->setActive(static_cast<int>(i) == index);
}

void StorePanels::add() {
  click(runtime());
  if (panels.empty()) return;
  count = count + 1 >= static_cast<int>(panels.size()) ? 0 : count + 1;
  showOnly(count);
}

void StorePanels::sub() {
  click(runtime());
  // Without pages the wrap below would set count to -1.
  if (panels.empty()) return;
  count = count - 1 < 0 ? static_cast<int>(panels.size()) - 1 : count - 1;
  showOnly(count);
}

}  // namespace rl
