#pragma once
// What a listener would hear of the effects (everything but the music) in a headless run:
// each source that is not under the sound settings at all, each effects source that
// would play above silence now, and each one-shot started since a mark that got any gain.
#include "audio/AudioPause.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <map>
#include <string>
#include <vector>

namespace rl::test {

class EffectsEar {
 public:
  explicit EffectsEar(Runtime& rt) : rt_(rt) {
    for (AudioSource* s : rt_.findObjectsOfType<AudioSource>()) started_[s] = s->oneShotsStarted();
  }

  // One line per thing heard: "<object>: <why>".
  std::vector<std::string> heard() const {
    std::vector<std::string> out;
    for (AudioSource* s : rt_.findObjectsOfType<AudioSource>()) {
      const std::string name = s->gameObject().name();
      auto* pause = s->getComponent<AudioPause>();
      if (!pause) {
        out.push_back(name + ": not under the sound settings");
        continue;
      }
      if (pause->isMusic) continue;
      if (s->settings().gain > 0.0f) out.push_back(name + ": plays at " + std::to_string(s->settings().gain));
      auto it = started_.find(s);
      const int before = it == started_.end() ? 0 : it->second;
      if (s->oneShotsStarted() > before && s->lastOneShot().gain > 0.0f)
        out.push_back(name + ": a one-shot at " + std::to_string(s->lastOneShot().gain));
    }
    return out;
  }
  // One-shots started on every source since the mark (what was asked to sound).
  int oneShotsAsked() const {
    int n = 0;
    for (AudioSource* s : rt_.findObjectsOfType<AudioSource>()) {
      auto it = started_.find(s);
      n += s->oneShotsStarted() - (it == started_.end() ? 0 : it->second);
    }
    return n;
  }

 private:
  Runtime& rt_;
  std::map<AudioSource*, int> started_;
};

inline std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

}  // namespace rl::test
