#pragma once
// The gun post's HUD laid out on the mission's in-play layer: the ring sight, the heat
// bar under it and its OVERHEATED warning, the traverse scale under the kill counter and the
// elevation scale beside the sight (MountedGunHud shows them while the gun is mounted).
namespace rl {

class GunMount;
class MountedGunHud;
class Runtime;
class Transform;
class WeaponRack;

MountedGunHud& buildGunPostHud(Runtime& rt, Transform& inPlay, GunMount* mount, WeaponRack* rack);

}  // namespace rl
