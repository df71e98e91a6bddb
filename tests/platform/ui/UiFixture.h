/*
 * Sets up interface tests and lets them look at what was drawn. Elements are objects with a
 * rectangle hung under a parent, and an image is such an element with an Image added. The triangle
 * functions read the draw list as it stands, so a test runs a frame before asking for them.
 */
#pragma once
// A headless runtime with a 1280×720 screen and helpers to build canvases and elements by
// their top-left position and size in reference pixels.
#include "RuntimeFixture.h"

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <imgui.h>

#include <vector>

namespace rl::test {

class UiFixture : public RuntimeFixture {
 protected:
  UiFixture() {
    Screen::width = 1280;
    Screen::height = 720;
  }
  // The screen size is static and outlives the fixture, so a test that changed it must not pass it
  // on.
  ~UiFixture() override {
    Screen::width = 1280;
    Screen::height = 720;
  }

  UiSystem& ui() { return rt().system<UiSystem>(); }
  EventSystem& events() { return rt().system<EventSystem>(); }

  GameObject& canvas(int sortOrder = 0) {
    GameObject& o = rt().createObject("canvas");
    o.addComponent<Canvas>().sortOrder = sortOrder;
    return o;
  }
  GameObject& element(const char* name, GameObject& parent, Vec2 topLeft, Vec2 size) {
    GameObject& o = rt().createObject(name, &parent.transform());
    // Anchor and pivot are both the top-left corner, so the position is the distance between the
    // parent's corner and this one's.
    o.addComponent<RectTransform>().place({0, 0}, topLeft, size, {0, 0});
    return o;
  }
  Image& image(const char* name, GameObject& parent, Vec2 topLeft, Vec2 size) {
    return element(name, parent, topLeft, size).addComponent<Image>();
  }

  // The triangles of the interface draw list after the last frame.
  struct Triangle {
    ImDrawVert v[3];
  };
  std::vector<Triangle> triangles() {
    ui().makeCurrent();
    const ImDrawList& list = *ImGui::GetBackgroundDrawList();
    std::vector<Triangle> out;
    // Three indices make one triangle; an empty list gives none.
    for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3)
      out.push_back({{list.VtxBuffer[list.IdxBuffer[i]], list.VtxBuffer[list.IdxBuffer[i + 1]],
                      list.VtxBuffer[list.IdxBuffer[i + 2]]}});
    return out;
  }
  // Half the cross product of two edges. Corners (0,0), (4,0), (0,3) give |4·3 − 0·0| · 0.5 = 6,
  // whichever way round they run.
  static float area(const Triangle& t) {
    const ImVec2 &a = t.v[0].pos, &b = t.v[1].pos, &c = t.v[2].pos;
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  // Triangles that overlap are each counted in full.
  float totalArea() {
    float sum = 0;
    for (const Triangle& t : triangles()) sum += area(t);
    return sum;
  }
};

}  // namespace rl::test
