#pragma once
// The pictogram of an upgradable stat, drawn flat in one colour into its rectangle: a
// curved box magazine for the magazine, a sight's cross hairs for damage, three standing
// cartridges for the reserve, a flame for the fire rate, a cross for health. Shown on the
// stat rows' tiles and in the purchase effect.
#include "platform/ui/Graphic.h"

#include <string>

namespace rl {

class StatGlyph : public Graphic {
 public:
  StatGlyph() { raycastTarget = false; }

  // The stat's key as the upgrade rows name it ("clipsize", "damage", "stability", "fire",
  // "health"); any other draws the magazine's neighbour, a plain cartridge.
  std::string stat;

  void draw(UiPainter& painter, const ScreenRect& rect, float scale) override;
};

}  // namespace rl
