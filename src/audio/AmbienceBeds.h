#pragma once
// The sound of each place the mission is fought in, as a seamless loop: the wind over
// the sand, birds in the forest, gulls and the swell at the harbour, a cold wind gusting
// through the snowy village, the hum of the night port with the water lapping at its
// quays and a far ship's horn, insects and birds and the river in the jungle.
#include <memory>
#include <string_view>

namespace rl {

class AudioClip;

enum class Ambience { Desert, Forest, Harbour, Snow, NightPort, Jungle, Count };

// Made once per kind and shared.
std::shared_ptr<AudioClip> ambienceBed(Ambience kind);
// The place an environment label stands for; empty labels and unknown ones get none.
bool ambienceFor(std::string_view environmentLabel, Ambience& out);

}  // namespace rl
