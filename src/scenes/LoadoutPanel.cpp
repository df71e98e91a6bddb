/*
 * Lays out the weapon set chooser under one root: a timer bar, a row of buttons and, for each set,
 * a line naming its weapons. The LodoutHandler on the root receives the gui, rack, colours, timer
 * fill, buttons and lines, and a button press reports its set's index to it. The root is returned
 * inactive.
 */
#include "scenes/LoadoutPanel.h"

#include "audio/Messages.h"
#include "hud/LodoutHandler.h"
#include "hud/popup_scaling.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "hud/InGameGUI.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/ScreenKit.h"

#include <cctype>

namespace rl {

using namespace screen;

namespace {

// The inner cast is needed because toupper is undefined for negative char values other than EOF.
// It works byte by byte, so multi-byte letters are not converted as letters.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

LodoutHandler& buildLoadoutPanel(Runtime& rt, Transform& parent, const std::vector<std::vector<int>>& loadouts,
                                 const std::function<std::string(int)>& weaponName, InGameGUI& gui,
                                 WeaponRack* rack) {
  // Under the score, clear of the crosshair and of the thumb controls.
  GameObject& root = element(rt, "LoadOutPanel", parent, {0.5f, 0.0f}, {0, 112}, {900, 200}, {0.5f, 0.0f});
  LodoutHandler& handler = root.addComponent<LodoutHandler>();
  handler.InGameGuiScript = &gui;
  if (rack) handler.PlayerWeaponScript = rack;
  handler.SelectedImage.color = kBlue;
  handler.DeSelectedImage.color = kTabFace;

  GameObject& cardObj = stretched(rt, "Card", root.transform());
  paint(cardObj, kPanel, false);
  addPopIn(cardObj);
  Transform& c = cardObj.transform();
  label(element(rt, "Title", c, {0.5f, 0.0f}, {0, 6}, {860, 40}, {0.5f, 0.0f}), "CHOOSE YOUR LOADOUT", 30,
        TextAlign::Center, kGold);
  GameObject& track = element(rt, "Timer", c, {0.5f, 0.0f}, {0, 50}, {860, 8}, {0.5f, 0.0f});
  paint(track, {1, 1, 1, 0.12f}, false);
  Image& fill = paint(stretched(rt, "Fill", track.transform()), kGold, false);
  fill.fillMethod = Image::FillMethod::Horizontal;
  handler.timerFill = &fill;

  const float pitch = 290.0f;
  const float count = static_cast<float>(loadouts.size());
  for (std::size_t i = 0; i < loadouts.size(); ++i) {
    // Centres the row: three sets give x of -290, 0 and 290, and 270-wide buttons leave gaps of
    // 20. Three span 850 of the 900-wide panel; a fourth would overrun it.
    const float x = (static_cast<float>(i) - 0.5f * (count - 1.0f)) * pitch;
    Button& b = button(rt, ("LoadOutButton" + std::to_string(i)).c_str(), c, {0.5f, 0.0f}, {x, 68}, {270, 64},
                       kTabFace, "LOADOUT " + std::to_string(i + 1), 28, false, {0.5f, 0.0f});
    b.onClick.addListener([h = Ref<LodoutHandler>(&handler), i] {
      if (!h) return;
      h->OnLoadOutsPanels(static_cast<int>(i));
      if (GameObject* camera = h->runtime().findWithTag("MainCamera"))
        camera->sendMessage(msg::audio::Click, SendOptions::DontRequireReceiver);
    });
    handler.LoadOutButtons.emplace_back(&b.gameObject());

    // What the set carries, under the buttons while it is the chosen one.
    GameObject& panel = element(rt, ("LoadOut" + std::to_string(i)).c_str(), c, {0.5f, 0.0f}, {0, 140},
                                {860, 52}, {0.5f, 0.0f});
    std::string names;
    for (int n : loadouts[i]) {
      // A missing weaponName or an empty name falls back to the number, so weapon 7 reads WEAPON
      // 7.
      std::string name = weaponName ? weaponName(n) : std::string();
      if (name.empty()) name = "WEAPON " + std::to_string(n);
      names += (names.empty() ? "" : "   +   ") + upper(name);
    }
    label(panel, names, 26, TextAlign::Center, kWhite);
    panel.setActive(false);
    // Added once per set like the buttons, so index i means the same set in both lists and in the
    // click.
    handler.PanelsOfLoadOut.emplace_back(&panel);
  }
  root.setActive(false);
  return handler;
}

}  // namespace rl
