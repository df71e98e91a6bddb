/*
 * Writes Val into one slot of the camera's per-layer cull distances, first in Start() after
 * clearing the whole table, then in each Update() for that slot alone.
 */
#include "meta/CamFarHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

#include <utility>

namespace rl {

Camera* CamFarHandler::camera() {
  Camera* cam = getComponent<Camera>();
  // std::exchange returns the old flag while setting it, so the warning is logged once although
  // Update() asks every frame.
  if (!cam && !std::exchange(warned_, true))
    log::warn("CamFarHandler on \"{}\": no camera on this object", name());
  return cam;
}

void CamFarHandler::Start() {
  Camera* cam = camera();
  if (!cam) return;
  cam->layerCullDistances = {};
  cam->layerCullDistances[kLayer] = Val;
}

void CamFarHandler::Update() {
  if (Camera* cam = camera()) cam->layerCullDistances[kLayer] = Val;
}

}  // namespace rl
