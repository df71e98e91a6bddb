#pragma once
// The settings a PC player expects, read from the save: each clamped to its range, with
// its default (how the game plays when it was never set) for an absent or unusable value.
// The settings screen writes them; the mission, the window and the input read them.
#include <string>
#include <vector>

namespace rl::PlayerSettings {

struct Range {
  float min, max, step;
  float clamp(float v) const;
};
inline constexpr Range kFieldOfView{45.0f, 80.0f, 5.0f};  // the view's height, degrees
inline constexpr Range kScopeSensitivity{0.1f, 1.0f, 0.05f};
inline constexpr Range kDeadZone{0.05f, 0.5f, 0.05f};
inline constexpr Range kInterfaceScale{0.75f, 1.5f, 0.05f};
// The frame-rate caps on offer, 0 = none.
inline const std::vector<int> kFrameRateCaps{0, 30, 60, 90, 120, 144, 240};

enum class DisplayMode { Window = 0, Borderless = 1, Fullscreen = 2 };

float fieldOfView();
float scopeSensitivity();
bool invertLook();
float padDeadZone();
DisplayMode displayMode();
// The saved window size; false when none is saved (the window keeps what it opened with)
// or the text is not "WIDTHxHEIGHT" with sides of 320..7680.
bool resolution(int& width, int& height);
std::string resolutionText(int width, int height);
bool vsync();
bool shadows();
bool antiAliasing();
int frameRateCap();  // one of kFrameRateCaps
float interfaceScale();

// How wide the view is, in degrees, for its height in degrees on a screen of this aspect:
// the height is kept, so a wider window sees more at the sides.
float horizontalDegrees(float verticalDegrees, float aspect);

// Writes the default of every setting still absent, so the save lists them all.
void writeMissing();

}  // namespace rl::PlayerSettings
