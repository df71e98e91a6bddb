#pragma once
// The saved-state defaults the first scene writes on every launch, before the main
// menu loads. Each writes only when its key is absent, except "weapons_unlocked_1",
// which is set to 1 every time. The running volumes and sensitivity follow the
// values written. (The caller refreshes the on-screen counters and hands the
// sensitivity to the look control.)
namespace rl {

void writeFirstRunDefaults(int default_coins, bool can_show_direct_rate_us);

}  // namespace rl
