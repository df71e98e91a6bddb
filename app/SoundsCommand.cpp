/*
 * Writes the game's generated sounds to a folder as WAV files and prints each one's length and
 * peak level. generatedSounds first gathers all the clips in a list, taking the weapon names from
 * weapons.json; runSoundsCommand then makes the folder and writes them one by one. The first
 * failure ends the run, and files written before it stay.
 */
#include "SoundsCommand.h"

#include "App.h"
#include "audio/AmbienceBeds.h"
#include "audio/InterfaceClips.h"
#include "audio/MissionMusic.h"
#include "combat/WeaponTableLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/Paths.h"
#include "platform/fpskit/ImpactSurface.h"
#include "platform/fpskit/KitSounds.h"
#include "platform/fpskit/NpcShooter.h"
#include "scenes/AirStrikePrefabs.h"
#include "scenes/MissionHud.h"
#include "scenes/SoldierSounds.h"
#include "scenes/WeaponSounds.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace rl::app {
namespace {

// Every generated clip: the interface's, the menu's and the mission's music, each place's ambience, the kit's, the soldiers', the
// mission's jingles, the air strike's, and the weapons' by the names weapons.json gives them.
std::vector<std::shared_ptr<AudioClip>> generatedSounds() {
  std::vector<std::shared_ptr<AudioClip>> clips;
  // The cast needs InterfaceSound's values to run from 0 without gaps; the ambience and surface
  // loops below rely on the same.
  for (int i = 0; i < kInterfaceSoundCount; ++i) clips.push_back(interfaceClip(static_cast<InterfaceSound>(i)));
  clips.push_back(menuMusic(1));
  clips.push_back(menuMusic(2));
  // Tracks and stingers are listed by hand, so a new enumerator must be added here to be written
  // out.
  for (MissionTrack t : {MissionTrack::Calm, MissionTrack::Combat}) clips.push_back(missionMusic(t));
  for (int k = 0; k < static_cast<int>(Ambience::Count); ++k) clips.push_back(ambienceBed(static_cast<Ambience>(k)));
  for (MissionStinger t : {MissionStinger::Success, MissionStinger::Fail}) clips.push_back(missionStinger(t));
  for (int k = 0; k < kSurfaceKindCount; ++k) clips.push_back(kitsounds::impact(static_cast<SurfaceKind>(k)));
  for (auto clip : {kitsounds::meleeHit(), kitsounds::shellTinkle(), kitsounds::grenadeBounce(), kitsounds::breakage(),
                    kitsounds::explosion(), NpcShooter::defaultShotClip(), soldierDeathCry(), soldierHeadShotPing(),
                    soldierBodyFall(0), soldierBodyFall(1), missionJingle(MissionJingle::GoodJob),
                    missionJingle(MissionJingle::Victory), jetRoarClip(), airStrikeBoomClip()})
    clips.push_back(clip);
  // A set, so that a sound shared by several weapons is made and written once. These four names go
  // in whatever the weapon table holds.
  std::set<std::string> names = {"dry_click", kOverheatSound, kCooledSound, kMountStopSound};
  for (const WeaponConfig& w : loadWeaponTableOrFallback(dataDirectory() / "weapons.json").weapons)
    for (const std::string* n : {&w.fireSnd, &w.noammoSnd, &w.meleeSnd, &w.readySnd, &w.pullSnd, &w.reloadSnd,
                                 &w.reloadLastSnd})
      if (!n->empty()) names.insert(*n);
  for (const std::string& n : names) clips.push_back(weaponSound(n));
  return clips;
}

}  // namespace

int runSoundsCommand(const std::string& dir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // An existing folder is no error, so the command can be run again on the same one.
  if (ec || !std::filesystem::is_directory(dir)) {
    err << "can't make the folder " << dir << '\n';
    return kFailed;
  }
  for (const auto& clip : generatedSounds()) {
    if (!clip) continue;
    std::string error;
    // The clip's name alone decides the path, so names must differ between clips: two with the
    // same name would share one file.
    std::filesystem::path file = std::filesystem::path(dir) / (clip->name() + ".wav");
    if (!writeWav(*clip, file, error)) {
      err << error << '\n';
      return kFailed;
    }
    int peak = 0;
    // Widened to int because the lowest sample, -32768, has no positive counterpart in 16 bits. It
    // gives 32768 / 32767, so a peak can print as 1.00003; a clip without samples prints 0.
    for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    out << file.filename().string() << ": " << clip->length() << " s, peak " << peak / 32767.0 << '\n';
  }
  return kOk;
}

}  // namespace rl::app
