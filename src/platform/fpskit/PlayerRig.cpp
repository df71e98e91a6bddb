/*
 * Creates the player's five objects in one build block, adds and links their components, and
 * returns plain pointers to them. The positions are nested: the eye node hangs from the root, the
 * camera from the eye node and the weapon from the camera, so moving the root carries them along.
 * Links between components are filled in before the block ends, so they are already there when the
 * components wake.
 */
#include "platform/fpskit/PlayerRig.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerCamera.h"
#include "platform/fpskit/PlayerCameraMover.h"
#include "platform/fpskit/PlayerLeanCollider.h"
#include "platform/fpskit/PlayerMotor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace rl {

PlayerRig PlayerRig::build(Runtime& runtime, const Vec3& feet, float yaw,
                           const PlayerSavedKeys& keys) {
  PlayerRig rig;
  // Everything is set up before any component wakes.
  runtime.beginBuild();
  GameObject& root = runtime.createObject("Player");
  root.setTag("Player");
  root.setLayer(kBodyLayer);
  root.transform().setPosition(feet);
  // The centre is half the height (0.9 of 1.8), which puts the bottom of the capsule at the root's
  // origin, where the feet are.
  root.addComponent<CapsuleCollider>(0.35f, 1.8f, 1, Vec3(0.0f, 0.9f, 0.0f));
  // The motor moves the body itself; physics only sees where it is.
  root.addComponent<Rigidbody>().setKinematic(true);
  rig.input = &root.addComponent<InputState>();
  rig.motor = &root.addComponent<PlayerMotor>();
  rig.motor->speedKey = keys.walkSpeed;
  rig.body = &root.addComponent<PlayerBody>();
  rig.body->armourKey = keys.armour;

  GameObject& fps = runtime.createObject("FpsPlayer", &root.transform());
  fps.setLayer(kBodyLayer);
  fps.transform().setLocalPosition(Vec3(0.0f, kEyeHeight, 0.0f));
  rig.motor->eyeObject = &fps;
  rig.motor->eyeHeight = kEyeHeight;

  GameObject& camera = runtime.createObject("MainCamera", &fps.transform());
  camera.setTag("MainCamera");
  camera.setLayer(kBodyLayer);
  // This adds to the eye node's height: 1.355 + 0.3 puts the camera 1.655 above the feet.
  camera.transform().setLocalPosition(Vec3(0.0f, 0.3f, 0.0f));
  rig.mainCamera = &camera.addComponent<Camera>();

  GameObject& weapon = runtime.createObject("Weapon", &camera.transform());
  weapon.setLayer(kBodyLayer);

  GameObject& lean = runtime.createObject("LeanZone", &root.transform());
  lean.setLayer(kLeanLayer);
  lean.transform().setLocalPosition(Vec3(0.0f, 1.45f, 0.0f));
  lean.addComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.35f));
  lean.addComponent<PlayerLeanCollider>();

  rig.look = &root.addComponent<LookControl>();
  rig.look->pitchObject = &camera;
  // The root isn't turned here; the yaw is only handed to the look control.
  rig.look->startingYaw = yaw;
  rig.look->sensitivityKey = keys.sensitivity;
  rig.look->invertKey = keys.invertLook;
  rig.look->zoomSensitivityKey = keys.scopeSensitivity;
  rig.view = &root.addComponent<PlayerCamera>();
  rig.view->cameraObject = &camera;
  // Copies the local position set above, so it has to come after that call.
  rig.view->firstPersonPosition = camera.transform().localPosition();
  rig.mover = &root.addComponent<PlayerCameraMover>();
  rig.mover->cameraObject = &camera;
  rig.mover->weaponObject = &weapon;
  // Needs the look control created above; taken earlier, this pointer would still be null.
  rig.mover->look = rig.look;
  runtime.endBuild();

  rig.root = &root;
  rig.fpsPlayer = &fps;
  rig.camera = &camera;
  rig.weapon = &weapon;
  rig.leanZone = &lean;
  return rig;
}

}  // namespace rl
