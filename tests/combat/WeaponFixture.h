#pragma once
// A firing range for one weapon: flat ground, the player rig with a weapon rack, the aim
// control and the scene's impact effects, a real soldier from the soldier prefab 20 m in
// front, and an audio clock that advances with the frames (the device clock runs in real
// time, which a stepped test can't follow).
#include "RuntimeFixture.h"
#include "GameStatics.h"

#include "combat/CharacterDamage.h"
#include "combat/LocationDamage.h"
#include "combat/WeaponBehavior.h"
#include "level/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/fpskit/AimControl.h"
#include "platform/fpskit/ImpactEffects.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerMotor.h"
#include "platform/fpskit/PlayerRig.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SoldierPrefab.h"

#include <cmath>
#include <cstdlib>

namespace rl::test {

class WeaponFixture : public RuntimeFixture {
 protected:
  WeaponFixture() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    resetGameStatics();
    Random::seed(5);
    GameObject& ground = rt().createObject("Ground");
    ground.addComponent<BoxCollider>(Vec3(400.0f, 1.0f, 400.0f), Vec3(0.0f, -0.5f, 0.0f));
    registerSoldierPrefabs(rt());
    rig = PlayerRig::build(rt(), Vec3(0.0f));
    effects = &rt().createObject("Effects").addComponent<ImpactEffects>();
    rack = &rig.root->addComponent<WeaponRack>();
    rack->inventory.resize(2);
    GameObject& w = rt().createObject("Weapon", &rig.weapon->transform());
    weapon = &w.addComponent<WeaponBehavior>();
    for (int c = 0; c < 3; ++c) w.addComponent<AudioSource>(nullptr, false);
    weapon->levelStartGrace = 0.0f;
    weapon->audioClock = [this] { return audioNow; };
    weapon->weaponNumber = 1;
    weapon->effects = effects;
    rack->inventory[1].weapon = &w;
    aim = &rig.camera->addComponent<AimControl>();
    aim->body = rig.body;
    aim->rack = rack;
    aim->look = rig.look;
  }
  void TearDown() override { resetGameStatics(); }

  // Call once the weapon is configured: brings it up and waits out the raise.
  void ready() {
    frames(2);
    rack->selectWeapon(1);
    seconds(weapon->readyTime + 0.05);
  }

  GameObject& soldier(const Vec3& at = {0.0f, 0.0f, 20.0f}) {
    GameObject& s = rt().instantiate(*rt().findPrefab(kSoldierPrefab), at, eulerToQuat({0, 180, 0}));
    frames(2);
    return s;
  }

  // Points the view at a world point and lets it settle.
  void aimAt(const Vec3& point) {
    for (int i = 0; i < 20; ++i) {
      Vec3 d = point - rig.mainCamera->transform().position();
      rig.look->yaw = glm::degrees(std::atan2(d.x, d.z));
      rig.look->pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
      step();
    }
  }

  // One frame, with the audio clock keeping pace.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      audioNow += audioRunning ? 1.0 / 60.0 : 0.0;
      frames(1);
    }
  }
  void hold(const char* button, int n) {
    rt().system<InputSystem>().pressVirtualButton(button);
    step(n);
    rt().system<InputSystem>().releaseVirtualButton(button);
    step(1);
  }

  Transform* part(GameObject& s, const char* name) {
    for (LocationDamage* p : s.getComponentsInChildren<LocationDamage>())
      if (p->gameObject().name() == name) return &p->transform();
    return nullptr;
  }

  PlayerRig rig;
  ImpactEffects* effects = nullptr;
  WeaponRack* rack = nullptr;
  WeaponBehavior* weapon = nullptr;
  AimControl* aim = nullptr;
  double audioNow = 100.0;
  bool audioRunning = true;
};

}  // namespace rl::test
