/*
 * Keeps two lists shared by all markers, one of those switched on and one of those that have
 * woken, so that callers can get at them without searching the scene. The lifecycle methods fill
 * the lists, and the static queries turn the weak references into plain pointers.
 */
#include "platform/fx/NavigationMarker.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace rl {

std::vector<Ref<NavigationMarker>>& NavigationMarker::registry() {
  // Weak references: a marker destroyed without being switched off simply reads empty.
  static std::vector<Ref<NavigationMarker>> markers;
  return markers;
}

std::vector<Ref<NavigationMarker>>& NavigationMarker::wokenRegistry() {
  static std::vector<Ref<NavigationMarker>> markers;
  return markers;
}

void NavigationMarker::Awake() { wokenRegistry().emplace_back(this); }

std::vector<NavigationMarker*> NavigationMarker::awake() {
  auto& markers = wokenRegistry();
  std::erase_if(markers, [](const Ref<NavigationMarker>& m) { return !m; });  // the destroyed ones
  std::vector<NavigationMarker*> out;
  out.reserve(markers.size());
  for (const auto& m : markers) out.push_back(m.get());
  return out;
}

Vec3 NavigationMarker::markedPoint() const { return transform().position() + offset; }

void NavigationMarker::OnEnable() {
  auto& markers = registry();
  // Dropping any earlier entry for this marker keeps it listed once and puts it last, so the order
  // is that of the latest switching on.
  std::erase_if(markers, [this](const Ref<NavigationMarker>& m) { return !m || m.get() == this; });
  markers.emplace_back(this);
}

void NavigationMarker::OnDisable() {
  std::erase_if(registry(), [this](const Ref<NavigationMarker>& m) { return !m || m.get() == this; });
}

// Destroyed markers are skipped here, and erased when a marker is next enabled or disabled.
std::vector<NavigationMarker*> NavigationMarker::live() {
  std::vector<NavigationMarker*> out;
  for (const auto& m : registry())
    if (NavigationMarker* marker = m.get(); marker && marker->isActiveAndEnabled()) out.push_back(marker);
  return out;
}

}  // namespace rl
