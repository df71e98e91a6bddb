#pragma once
// The messages answered by the ads object and by the rewarded-video offers, each declared
// once. Any game folder may include this header to send them; it holds nothing but names.
#include "platform/core/Message.h"

namespace rl::msg::ads {

// AdManager, 15 s after every network show
inline constexpr Message<> LoadVadnetAds{"LoadVadnetAds"};
// AdReachability, in the background
inline constexpr Message<> RefreshReachability{"RefreshReachability"};

}  // namespace rl::msg::ads
