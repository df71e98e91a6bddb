#pragma once
// The player's body: hit points, armour, lives, damage and healing, death, the scope
// (zoomed flag and the HUD switching that goes with it), bullet time, and the HUD and
// replay-camera objects the game reaches through it. Sits on the player root ("Player").
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace rl {

class DamageIndicator;
class GameObject;

class PlayerBody : public Component {
 public:
  static constexpr float kDefaultArmour = 400.0f;
  // The scope can't be opened or closed again sooner than this.
  static constexpr float kZoomToggleInterval = 0.5f;

  // The saved key (the game names it) holding the armour a player starts with and can be
  // healed back to; read when the body wakes. None: kDefaultArmour.
  std::string armourKey;

  // --- health ---
  float hitPoints = 100.0f;
  float maxHitPoints = 100.0f;
  float armour = kDefaultArmour;
  float maxArmour = kDefaultArmour;
  // Takes no damage at all while set (a developer's god mode).
  bool invulnerable = false;
  int lives = 1;  // scene data; counted down by the game, not here

  // Armour takes the damage first; what it can't hold goes to the hit points. The first
  // hit that brings the hit points to 0 runs the death routine (once).
  void ApplyDamage(float damage, const Vec3& sourcePosition);
  // Hit points up to their maximum; negative or odd amounts are ignored.
  void ApplyHeal(float amount);
  // Armour up to its maximum.
  void ApplyArmour(float amount);
  bool isDead() const { return dead_; }
  // Back to full hit points and armour, alive, unzoomed, normal time (for a respawn).
  void reinitialise();

  // Called once per death, in order; the game adds its mission-failure handling here.
  std::vector<std::function<void()>> onDeath;
  // Called on every damaging hit with the damage taken (armour + hit points).
  std::vector<std::function<void(float)>> onDamaged;

  // --- HUD and cameras ---
  Ref<DamageIndicator> damageIndicator;
  Ref<GameObject> painOverlay;      // receives "FadeIn" (fade length) on every damaging hit
  float painFadeLength = 0.75f;
  Ref<GameObject> hudCanvas;        // the HUD canvas
  Ref<GameObject> crosshairObject;
  Ref<GameObject> hitMarker;        // flashed by refreshHitMarker
  float hitMarkerTime = 0.25f;      // seconds of real time the marker stays up
  Ref<GameObject> deathReplayCamera;
  Ref<GameObject> deathCamStartPoint;
  bool showAmmo = true;             // the ammunition readout is shown for guns

  // Shows the hit marker again from now (after every damaging hit the player lands).
  void refreshHitMarker();
  bool hitMarkerShown() const { return hitMarkerUntil_ > realNow(); }

  // --- scope ---
  bool zoomed = false;
  Ref<GameObject> zoomHudObject;    // hidden while the scope is up
  Ref<GameObject> scopePanel;    // the scope overlay
  Ref<GameObject> weaponCamera;  // draws the weapon model; hidden under the scope
  float scopePanelDelay = 0.1f;  // real seconds before the scope panel opens
  // Reads the zoom input ("Fire2" or the on-screen zoom button) every frame.
  bool readZoomInput = true;
  // A press of the zoom input: toggles the zoomed flag unless the last toggle was less
  // than kZoomToggleInterval ago (real time). True when it toggled.
  bool toggleZoom();
  // Zooms in or out directly (auto-zoom, reload), with the same HUD switching.
  void setZoomed(bool zoom);

  // --- bullet time ---
  float bulletTimeScale = 0.3f;
  // Slow motion for `realSeconds` of real time, then normal time. A longer request while
  // one runs extends it; a shorter one doesn't cut it.
  void startBulletTime(float realSeconds);
  void stopBulletTime();
  bool inBulletTime() const { return bulletTimeUntil_ > 0.0; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void die();
  void applyZoomHud(bool zoom);
  double realNow() const;
  void restoreTime();

  bool dead_ = false;
  double lastZoomToggle_ = -1e9;
  double zoomPanelAt_ = -1.0;   // real time the scope panel opens; < 0: none pending
  double hitMarkerUntil_ = -1.0;
  double bulletTimeUntil_ = 0.0;  // real time bullet time ends; 0: not running
  float normalFixedStep_ = 0.02f;
};

}  // namespace rl
