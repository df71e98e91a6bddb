/*
 * Turns saved settings into values the game can use without further checks. Each getter reads the
 * store again, so a changed setting shows on the next call. Floats outside their range are pulled
 * to its nearest end, while integers outside theirs fall back to the default, since they stand for
 * choices and not amounts. Reading never writes to the save; only writeMissing does.
 */
#include "common/PlayerSettings.h"

#include "common/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rl::PlayerSettings {

namespace {

float savedFloat(const PrefKeys::FloatKey& key, const Range& range) {
  if (!prefs().has(key.name)) return key.first;
  const float v = prefs().getFloat(key.name, key.first);
  // Clamping can't repair a NaN, as its comparisons are all false and it would pass through;
  // infinities take the default too. A finite 90 for the field of view becomes 80 below.
  if (!std::isfinite(v)) {
    log::warn("settings: saved {} = {} is not usable; using {}", key.name, v, key.first);
    return key.first;
  }
  return range.clamp(v);
}

int savedInt(const PrefKeys::IntKey& key, int min, int max) {
  if (!prefs().has(key.name)) return key.first;
  const int v = prefs().getInt(key.name, key.first);
  if (v < min || v > max) {
    log::warn("settings: saved {} = {} is out of {}..{}; using {}", key.name, v, min, max, key.first);
    return key.first;
  }
  return v;
}

bool side(std::string_view text, int& out) {
  // The number must fill the whole text, so "900x2" or "900 " fails even though its start parses.
  // The output may be written on failure, which is why resolution parses into locals and leaves
  // the caller's sizes untouched.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 320 && out <= 7680;
}

}  // namespace

float Range::clamp(float v) const { return std::clamp(v, min, max); }

float fieldOfView() { return savedFloat(PrefKeys::FieldOfView, kFieldOfView); }
float scopeSensitivity() { return savedFloat(PrefKeys::ScopeSen, kScopeSensitivity); }
bool invertLook() { return savedInt(PrefKeys::InvertLook, 0, 1) == 1; }
float padDeadZone() { return savedFloat(PrefKeys::PadDeadZone, kDeadZone); }
DisplayMode displayMode() { return static_cast<DisplayMode>(savedInt(PrefKeys::DisplayMode, 0, 2)); }
bool vsync() { return savedInt(PrefKeys::VSync, 0, 1) == 1; }
bool shadows() { return savedInt(PrefKeys::Shadows, 0, 1) == 1; }
bool antiAliasing() { return savedInt(PrefKeys::AntiAliasing, 0, 1) == 1; }
float interfaceScale() { return savedFloat(PrefKeys::InterfaceScale, kInterfaceScale); }

int frameRateCap() {
  const int v = savedInt(PrefKeys::FrameRateCap, 0, 1000);
  // Being within 0..1000 isn't enough: a saved 75 passes savedInt but isn't in the list, so it
  // gives 0.
  if (std::find(kFrameRateCaps.begin(), kFrameRateCaps.end(), v) != kFrameRateCaps.end()) return v;
  log::warn("settings: saved {} = {} is not a cap on offer; no cap", PrefKeys::FrameRateCap.name, v);
  return 0;
}

bool resolution(int& width, int& height) {
  const std::string text = prefs().getString(PrefKeys::Resolution.name, PrefKeys::Resolution.first);
  if (text.empty()) return false;
  const auto x = text.find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !side(std::string_view(text).substr(0, x), w) ||
      !side(std::string_view(text).substr(x + 1), h)) {
    log::warn("settings: saved {} = \"{}\" is not a window size; keeping the window's", PrefKeys::Resolution.name,
              text.size() > 40 ? text.substr(0, 40) + "..." : text);
    return false;
  }
  width = w;
  height = h;
  return true;
}

std::string resolutionText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

float horizontalDegrees(float verticalDegrees, float aspect) {
  // Widths scale with the tangent of the half angle, not with the angle: 60 degrees high at 16:9
  // gives tan 30 = 0.577, times 1.778 = 1.026, so about 91.5 degrees wide. The floor on the aspect
  // keeps a zero or negative one from giving a zero or negative width.
  const float half = std::tan(verticalDegrees * 0.5f * 3.14159265f / 180.0f);
  return 2.0f * std::atan(half * std::max(aspect, 0.01f)) * 180.0f / 3.14159265f;
}

void writeMissing() {
  namespace K = PrefKeys;
  PreferenceStore& store = prefs();
  // Only absence is tested, so an unusable saved value stays in the store and the getters go on
  // replacing it as they read.
  for (const K::FloatKey& k : {K::FieldOfView, K::ScopeSen, K::PadDeadZone, K::InterfaceScale})
    if (!store.has(k.name)) store.setFloat(k.name, k.first);
  for (const K::IntKey& k : {K::InvertLook, K::DisplayMode, K::VSync, K::FrameRateCap, K::PauseOnFocusLoss, K::Subtitles,
                          K::Shadows, K::AntiAliasing})
    if (!store.has(k.name)) store.setInt(k.name, k.first);
  if (!store.has(K::Resolution.name)) store.setString(K::Resolution.name, K::Resolution.first);
}

}  // namespace rl::PlayerSettings
