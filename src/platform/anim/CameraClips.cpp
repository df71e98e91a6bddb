/*
 * Turns short lists of camera poses into clips for a single node and registers them as animator
 * states. Clips are built by one keying helper that starts and ends them at the zero pose, so a
 * move leaves no leftover tilt or offset when it ends. Setup runs through the name list twice:
 * first to add the states, then to link the moves back to idle.
 */
#include "platform/anim/CameraClips.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

#include <initializer_list>

namespace rl::camera_clips {

namespace {

// One moment of a camera move: Euler degrees (pitch, yaw, roll) and an offset in metres.
struct Pose {
  float t;
  Vec3 euler;
  Vec3 offset{0.0f};
};

// Callers list only the moments strictly between 0 and `length`, in rising time; the zero keys at
// both ends are added here.
std::shared_ptr<AnimationClip> keyed(const char* name, float length, bool loop, const std::string& path,
                                     std::initializer_list<Pose> poses) {
  auto c = std::make_shared<AnimationClip>(name, length, loop, KeyInterpolation::Smooth);
  c->rotation(path, 0.0f, Vec3(0.0f)).position(path, 0.0f, Vec3(0.0f));
  for (const Pose& p : poses) c->rotation(path, p.t, p.euler).position(path, p.t, p.offset);
  c->rotation(path, length, Vec3(0.0f)).position(path, length, Vec3(0.0f));
  return c;
}

// A magazine change: the view drops toward the weapon, rolls with the swap, comes back up.
std::shared_ptr<AnimationClip> reload(const char* name, float length, float roll, const std::string& path) {
  // Key times and rolls scale with the arguments: length 2.4 and roll -5 give keys at 0.48, 1.2
  // and 1.8 s with rolls of -3, -5 and -1.5 degrees.
  return keyed(name, length, false, path,
               {{length * 0.2f, Vec3(4.0f, 0.0f, roll * 0.6f), Vec3(0.0f, -0.01f, 0.0f)},
                {length * 0.5f, Vec3(6.0f, 1.0f, roll), Vec3(0.0f, -0.02f, 0.0f)},
                {length * 0.75f, Vec3(2.0f, -0.5f, roll * 0.3f), Vec3(0.0f, -0.005f, 0.0f)}});
}

}  // namespace

std::shared_ptr<AnimationClip> build(std::string_view name, const std::string& path) {
  if (name == kIdle)
    return keyed(kIdle, 4.0f, true, path,
                 {{1.0f, Vec3(0.3f, 0.2f, 0.0f)}, {2.0f, Vec3(0.0f)}, {3.0f, Vec3(0.2f, -0.2f, 0.0f)}});
  if (name == kReloadAK47) return reload(kReloadAK47, 2.4f, -5.0f, path);
  if (name == kReloadMP5) return reload(kReloadMP5, 2.0f, 4.0f, path);
  if (name == kReloadPistol) return reload(kReloadPistol, 1.4f, -2.5f, path);
  if (name == kReloadSingle)
    return keyed(kReloadSingle, 0.8f, false, path, {{0.3f, Vec3(2.0f, 0.0f, -1.5f), Vec3(0.0f, -0.005f, 0.0f)}});
  if (name == kSwitch)
    return keyed(kSwitch, 0.6f, false, path, {{0.25f, Vec3(8.0f, 0.0f, 0.0f), Vec3(0.0f, -0.03f, 0.0f)}});
  // The view winds up one way (yaw 4 at 0.12 s) before swinging through to yaw -6 at 0.25 s. The
  // right swing mirrors yaw, roll and sideways offset.
  if (name == kMeleeSwingLeft)
    return keyed(kMeleeSwingLeft, 0.5f, false, path,
                 {{0.12f, Vec3(-1.0f, 4.0f, -3.0f)}, {0.25f, Vec3(2.0f, -6.0f, 4.0f), Vec3(-0.02f, 0.0f, 0.02f)}});
  if (name == kMeleeSwingRight)
    return keyed(kMeleeSwingRight, 0.5f, false, path,
                 {{0.12f, Vec3(-1.0f, -4.0f, 3.0f)}, {0.25f, Vec3(2.0f, 6.0f, -4.0f), Vec3(0.02f, 0.0f, 0.02f)}});
  log::warn("camera clips: no clip named '{}'", name);
  return nullptr;
}

void addStates(Animator& animator, const std::string& nodePath) {
  for (const char* name : kNames) animator.addState(name, build(name, nodePath));
  animator.setDefaultState(kIdle);
  // Wrapping the name in a string_view compares characters rather than pointers. Idle gets no exit
  // because it loops.
  for (const char* name : kNames)
    if (std::string_view(name) != kIdle) animator.addTransition(name, kIdle).atExitTime(1.0f).crossFade(0.1f);
}

}  // namespace rl::camera_clips
