/*
 * Runs the refresh callback at each enable; an empty one is skipped.
 */
#include "meta/RefreshOnShow.h"

namespace rl {

void RefreshOnShow::OnEnable() {
  if (refresh) refresh();
}

}  // namespace rl
