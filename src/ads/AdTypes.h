/*
 * Names the placements an ad request can carry; AdManager logs an interstitial's number, so
 * renumbering these changes what its log lines mean.
 */
#pragma once
// Where an ad is asked for.
namespace rl {

enum class INTERSTITIALTYPE : int {
  SettingsInterstitial = 0,
  ExitInterstitial = 1,
  LevelStartInterstitial = 2,
  PauseInterstitial = 3,
  LevelEndInterstitial = 4,
  SimpleInterstitial = 5,
};

enum class BANNERTYPE : int {
  LevelSelectionBanner = 0,
  LevelLoadBanner = 1,
  PauseBanner = 2,
  LevelEndBanner = 3,
  SimpleBanner = 4,
  NoBanner = 5,
  DefaultBanner = 6,
  MainMenuBanner = 7,
  InGameBanner = 8,
};

}  // namespace rl
