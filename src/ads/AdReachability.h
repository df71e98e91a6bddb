#pragma once
// Whether ads can be reached, checked for real: a small GET of the promotion site through
// the game's fetcher, at the first frame and again every `refreshSeconds` in the
// background; the last answer is kept. Any answer from the server (even an error status or
// a body past the cap) means the host is reachable; no connection, no name, a deadline
// passed or an address we don't fetch means it is not.
//
// With no promotion site configured there is nothing remote to reach: remote ads count as
// unreachable, but the game's own packaged promotions need no network, so ads as a whole
// stay available and the desktop network shows the packaged pictures.
#include "ads/Messages.h"
#include "platform/core/Component.h"

#include <string>

namespace rl {

class AdReachability : public Component {
 public:
  enum class State { NoHost, Unknown, Reachable, Unreachable };

  std::string probeUrl;          // the promotion site (data/config.json); empty: no host
  float refreshSeconds = 60.0f;  // game time between probes
  long probeDeadlineMs = 5000;

  void Start() override;
  void RefreshReachability();

  State state() const { return state_; }
  // A request for an ad may go on (the rule every ad request passes first).
  bool adsReachable() const { return state_ == State::NoHost || state_ == State::Reachable; }
  // The remote host answered the last probe.
  bool remoteReachable() const { return state_ == State::Reachable; }
  int probesAnswered() const { return answered_; }

  RL_MESSAGES(AdReachability, {msg::ads::RefreshReachability, &AdReachability::RefreshReachability})

 private:
  State state_ = State::Unknown;
  bool probing_ = false;
  int answered_ = 0;
};

}  // namespace rl
