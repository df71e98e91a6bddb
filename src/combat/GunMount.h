#pragma once
// The traversing mount of the gun post. While the player stands at the post with one of
// the post's machine guns in his hands, the view is held to the mount's arc: so many
// degrees either side of the post's facing and so far up and down, and a clunk sounds
// when the gun runs into a stop. Off the post, or with another weapon, the look is as
// free as before. The level starter says where the post is when it puts the player there.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>
#include <optional>

namespace rl {

class AudioClip;
class AudioSource;
class LookControl;
class WeaponRack;

class GunMount : public Component {
 public:
  // Traverse either side of the post's facing, and elevation (up) and depression (down).
  float traverseDegrees = 75.0f;
  float elevationDegrees = 30.0f;
  float depressionDegrees = 25.0f;
  // How far from the post point (on the ground) the player still stands at the gun.
  float postRadius = 2.5f;

  Ref<LookControl> look;
  Ref<WeaponRack> rack;
  Ref<AudioSource> source;
  std::shared_ptr<AudioClip> stopClip;

  // The post: where it stands and the yaw the view starts at there (its arc's middle).
  void setPost(const Vec3& position, float facingYaw);
  void clearPost();
  bool hasPost() const { return post_.has_value(); }

  // The gun is on its mount now (the limits hold).
  bool mounted() const { return mounted_; }
  // Where the gun points within its arc, -1 (left stop) .. 1 (right stop); elevation
  // -1 (lowest) .. 1 (highest). 0 while not mounted.
  float traverse() const;
  float elevation() const;
  // Against a stop this frame: -1 left, 1 right, 0 neither; likewise low / high.
  int traverseStop() const { return traverseStop_; }
  int elevationStop() const { return elevationStop_; }
  // The yaw at the middle of the arc (degrees, in the look's own turn count).
  float centreYaw() const { return centre_; }

  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Post {
    Vec3 position;
    float facingYaw;
  };
  struct FreeLimits {
    float minimumPitch, maximumPitch, minimumYaw, maximumYaw;
    bool limitYaw;
  };
  bool shouldMount() const;
  void mount();
  void unmount();

  std::optional<Post> post_;
  std::optional<FreeLimits> free_;
  bool mounted_ = false;
  float centre_ = 0.0f;
  int traverseStop_ = 0, elevationStop_ = 0;
};

}  // namespace rl
