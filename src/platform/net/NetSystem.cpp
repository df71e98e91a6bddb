/*
 * Constructing the system also starts the fetcher's worker thread.
 */
#include "platform/net/NetSystem.h"

#include "platform/core/Runtime.h"

namespace rl {

NetSystem::NetSystem(Runtime& runtime) : fetcher_(runtime.mainThread()) {}

}  // namespace rl
