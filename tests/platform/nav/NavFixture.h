#pragma once
// A runtime with the test level's navmesh built and helpers to place agents on it.
#include "NavTestLevel.h"
#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"

#include <cmath>
#include <string>

namespace rl::test {

class NavFixture : public RuntimeFixture {
 protected:
  NavWorld& nav() { return rt().system<NavWorld>(); }

  NavBuildResult buildLevel(NavBuildSettings settings = {}) { return nav().build(NavTestLevel::make(), settings); }

  NavAgent& spawn(const std::string& name, const Vec3& at) {
    GameObject& o = rt().createObject(name);
    o.transform().setPosition(at);
    return o.addComponent<NavAgent>();
  }

  // How far the mesh keeps from walls (the radius in whole cells), and from a floor's
  // open edge (one more cell, dropped as a ledge).
  static float wallClearance(const NavBuildSettings& s = {}) { return std::ceil(s.agentRadius / s.cellSize) * s.cellSize; }
  static float edgeClearance(const NavBuildSettings& s = {}) { return wallClearance(s) + s.cellSize; }

  static Vec3 pos(const NavAgent& a) { return a.transform().position(); }
  static float flatDistance(const Vec3& a, const Vec3& b) { return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)); }
};

}  // namespace rl::test
