#pragma once
// What the fighting reports to the mission: soldiers' deaths, the air strike's blast and
// the vehicles' wrecks. The mission's wave system implements it on the object tagged
// "wavesystem", where soldiers and vehicles look for it.
namespace rl {

class BattleReports {
 public:
  virtual ~BattleReports() = default;
  virtual void EnemyDiedNew(bool isSniperEnemy) = 0;
  virtual void CompanionDiedTdm() = 0;  // a companion of team deathmatch fell
  virtual void ExplosionEffect(float x, float y, float z) = 0;
  virtual void HumveeKilled(int PrId) = 0;
  virtual void HeliKilled(int PrId) = 0;
  virtual void TankKilled(int PrId) = 0;
};

}  // namespace rl
