#pragma once
// Pitches a camera with the vertical look input: slower while the "Aim" button is held,
// held between a lowest and highest angle, and kicked upwards by a weapon's recoil.
#include "platform/core/Component.h"

namespace rl {

class camerarotate : public Component {
 public:
  float sensitivityY = 6.0f;
  float minimumY = -70.0f;
  float maximumY = 70.0f;
  float rotationY = 0.0f;
  float aimSens = 2.0f;
  float normalSens = 6.0f;
  float speed = 1.0f;
  float smooth = 0.5f;

  void dorecoil(float recoil);

  void Update() override;
};

}  // namespace rl
