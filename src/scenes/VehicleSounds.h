#pragma once
// The ground vehicles' sounds, generated once when first used: the humvee's diesel and
// the tank's engine with its tracks (both seamless loops), the roof gun's heavy crack
// and the tank's cannon.
#include <memory>

namespace rl {

class AudioClip;

std::shared_ptr<AudioClip> humveeEngineClip();
std::shared_ptr<AudioClip> tankEngineClip();
std::shared_ptr<AudioClip> roofGunClip();
std::shared_ptr<AudioClip> tankCannonClip();

}  // namespace rl
