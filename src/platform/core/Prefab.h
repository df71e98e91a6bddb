#pragma once
// A prefab is a named builder: a function that assembles an object and its components.
// Instantiating runs it; the components wake (Awake, OnEnable) once it has returned.
#include <functional>
#include <string>

namespace rl {

class GameObject;

struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace rl
