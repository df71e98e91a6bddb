#pragma once
// The engine's web access: one fetcher per run whose results reach game code through the
// runtime's main-thread queue, between frames. Reached with runtime.system<NetSystem>().
#include "platform/core/EngineSystem.h"
#include "platform/net/HttpFetcher.h"

namespace rl {

class Runtime;

class NetSystem : public EngineSystem {
 public:
  explicit NetSystem(Runtime& runtime);
  net::HttpFetcher& fetcher() { return fetcher_; }

 private:
  net::HttpFetcher fetcher_;
};

}  // namespace rl
