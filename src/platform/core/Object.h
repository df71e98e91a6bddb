#pragma once
// Everything a Ref<T> can point at: game objects, transforms and components.
// Each live object owns a slot in a registry; a destroyed object's slot gets a new
// generation, so stale handles resolve to nothing instead of dangling.
#include <cstdint>

namespace rl {

struct ObjectHandle {
  uint32_t index = 0;  // 0 is the empty handle
  uint32_t generation = 0;
  bool operator==(const ObjectHandle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectHandle handle() const { return handle_; }

  // Resolves a handle to its object, or nullptr once the object is gone.
  static Object* resolve(ObjectHandle handle);
  // Number of live objects in the process (for the developer overlay and leak tests).
  static std::size_t liveCount();

 private:
  ObjectHandle handle_;
};

}  // namespace rl
