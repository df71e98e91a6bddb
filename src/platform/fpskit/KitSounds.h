#pragma once
// The kit's sounds, generated once and shared: the game has no recorded effects for
// impacts, shells, bounces, breaking props and explosions.
#include <memory>

namespace rl {

class AudioClip;
enum class SurfaceKind;

namespace kitsounds {

std::shared_ptr<AudioClip> impact(SurfaceKind surface);
std::shared_ptr<AudioClip> meleeHit();
std::shared_ptr<AudioClip> shellTinkle();
std::shared_ptr<AudioClip> grenadeBounce();
std::shared_ptr<AudioClip> breakage();
std::shared_ptr<AudioClip> explosion();

}  // namespace kitsounds
}  // namespace rl
