/*
 * Merges the connected game controllers into one virtual pad. Events update the record of the pad
 * they came from, and refreshButton then folds that button over all pads into a shared
 * DigitalState. Axes stay per pad and are merged when axis() is called. commit() must run once per
 * frame, after the events, to derive the trigger buttons from their axes and publish the down and
 * up edges.
 */
#include "platform/input/GamepadSet.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace rl {

GamepadSet::~GamepadSet() { closeAll(); }

// Trigger states need no release here: with no pads left their axes read 0, so the next commit()
// lets them go.
void GamepadSet::closeAll() {
  for (Pad& p : pads_)
    if (p.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
  pads_.clear();
  for (auto& b : buttons_) b.release();
}

// Finds the record or adds a new one, so events from an id that was never opened still work. The
// reference lasts only until pads_ next grows or shrinks.
GamepadSet::Pad& GamepadSet::pad(int32_t instanceId) {
  for (Pad& p : pads_)
    if (p.instanceId == instanceId) return p;
  pads_.push_back(Pad{});
  pads_.back().instanceId = instanceId;
  return pads_.back();
}

// A button stays held while at least one pad holds it. If two pads hold A and one lets go, the
// merged state does not change.
void GamepadSet::refreshButton(int button) {
  bool any = std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.buttons[button]; });
  buttons_[button].set(any);
}

bool GamepadSet::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here; everything after speaks instance ids.
      SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which);
      if (!c) {
        log::warn("input: could not open game controller {}: {}", event.cdevice.which, SDL_GetError());
        return true;
      }
      int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      Pad& p = pad(id);
      if (p.controller && p.controller != c) SDL_GameControllerClose(c);  // already open
      else p.controller = c;
      const char* name = SDL_GameControllerName(c);
      log::info("input: game controller connected: {}", name ? name : "unnamed");
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Unlike in the added event, `which` is an instance id here, so it can be compared directly.
      auto it = std::find_if(pads_.begin(), pads_.end(),
                             [&](const Pad& p) { return p.instanceId == event.cdevice.which; });
      if (it != pads_.end()) {
        if (it->controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(it->controller));
        pads_.erase(it);
        // Buttons that only the removed pad was holding would otherwise stay down for good, as no
        // release event is coming for them.
        for (int b = 0; b < kGamepadButtonCount; ++b) refreshButton(b);
        log::info("input: game controller disconnected");
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int b = event.cbutton.button;
      if (b < 0 || b >= kGamepadButtonCount) return true;
      pad(event.cbutton.which).buttons[b] = event.type == SDL_CONTROLLERBUTTONDOWN;
      refreshButton(b);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int a = event.caxis.axis;
      if (a < 0 || a >= kGamepadAxisCount) return true;
      // SDL gives −32768..32767; keep both ends at exactly ±1.
      float v = std::clamp(event.caxis.value / 32767.0f, -1.0f, 1.0f);
      pad(event.caxis.which).axes[a] = v;
      return true;
    }
    default: return false;
  }
}

// The triggers must be set before they are committed, or their edges would show a frame late.
void GamepadSet::commit() {
  triggers_[0].set(axis(GamepadAxis::TriggerLeft) > 0.5f);
  triggers_[1].set(axis(GamepadAxis::TriggerRight) > 0.5f);
  for (auto& b : buttons_) b.commit();
  for (auto& t : triggers_) t.commit();
}

// The pads stay open and known. Zeroed axes make the triggers let go at the next commit().
void GamepadSet::releaseAll() {
  for (Pad& p : pads_) {
    std::fill(std::begin(p.buttons), std::end(p.buttons), false);
    std::fill(std::begin(p.axes), std::end(p.axes), 0.0f);
  }
  for (auto& b : buttons_) b.release();
}

const DigitalState& GamepadSet::button(GamepadButton b) const {
  static const DigitalState kNone;
  int i = static_cast<int>(b);
  return i >= 0 && i < kGamepadButtonCount ? buttons_[i] : kNone;
}

// The sign survives the merge: pads at 0.3 and -0.8 give -0.8. On a tie the earlier pad wins.
float GamepadSet::axis(GamepadAxis a) const {
  int i = static_cast<int>(a);
  if (i < 0 || i >= kGamepadAxisCount) return 0.0f;
  float best = 0.0f;
  for (const Pad& p : pads_)
    if (std::fabs(p.axes[i]) > std::fabs(best)) best = p.axes[i];
  return best;
}

const DigitalState& GamepadSet::trigger(GamepadAxis a) const {
  static const DigitalState kNone;
  if (a == GamepadAxis::TriggerLeft) return triggers_[0];
  if (a == GamepadAxis::TriggerRight) return triggers_[1];
  return kNone;
}

std::size_t GamepadSet::connected() const {
  return static_cast<std::size_t>(
      std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.controller != nullptr; }));
}

}  // namespace rl
