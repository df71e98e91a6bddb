#pragma once
// A page flipper inside a store page: one page shows at a time; "add" and "sub" step
// through them, wrapping round at either end. Shown, it starts at the first page.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class GameObject;

class StorePanels : public Component {
 public:
  int count = 0;
  std::vector<Ref<GameObject>> panels;

  void add();
  void sub();

  void OnEnable() override;

  RL_MESSAGES(StorePanels, {msg::meta::add, &StorePanels::add}, {msg::meta::sub, &StorePanels::sub})

 private:
  void showOnly(int index);
};

}  // namespace rl
