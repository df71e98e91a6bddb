#pragma once
// A headless runtime with a 1280×720 screen, a main camera and a HUD canvas.
#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rl::test {

class FxFixture : public RuntimeFixture {
 protected:
  FxFixture() {
    Screen::width = 1280;
    Screen::height = 720;
  }

  Camera& mainCamera(Vec3 at = Vec3(0.0f), Vec3 euler = Vec3(0.0f)) {
    GameObject& o = rt().createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    return o.addComponent<Camera>();
  }
  GameObject& hud() {
    GameObject& o = rt().createObject("HUD");
    o.addComponent<Canvas>();
    return o;
  }
  GameObject& hudChild(GameObject& canvas, const char* name) {
    GameObject& o = rt().createObject(name, &canvas.transform());
    o.addComponent<RectTransform>().stretch();
    return o;
  }
  // Screen rectangle of an element as laid out now.
  static ScreenRect rectOf(GameObject& o) { return screenRectOf(o); }
};

}  // namespace rl::test
