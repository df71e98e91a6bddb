#include "hud/InGameGUI.h"

#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <string>

namespace rl {

void InGameGUI::Start() {
  UpdateDeathCounts();
}

void InGameGUI::UpdateDeathCounts() {
  if (!KillsText) return;
  if (GameManager::ModeNum == 1)
    KillsText->text = "KILLS " + std::to_string(GameManager::soldier_killed) + " / " +
                      std::to_string(GameManager::EnemiesTdm) + "   DEATHS " +
                      std::to_string(GameManager::player_killed) + " / " +
                      std::to_string(GameManager::EnemiesTdm);
  else
    KillsText->text = "KILLS " + std::to_string(GameManager::soldier_killed);
}

void InGameGUI::PlayHeadShot() {
  if (!HeadShotBanner) return;
  HeadShotBanner->setActive(true);
  cancelInvoke("HideHeadShot");
  invoke("HideHeadShot", headShotBannerTime);
}

void InGameGUI::HideHeadShot() {
  if (HeadShotBanner) HeadShotBanner->setActive(false);
}

void InGameGUI::game_is_ended(bool won) {
  if (ended_) return;
  ended_ = true;
  won_ = won;
  log::info("mission {} (level {}, {} kills)", won ? "won" : "lost", GameManager::level_no,
            GameManager::soldier_killed);
  if (GamePlayCanvas) GamePlayCanvas->setActive(false);
  if (ResultTitle) ResultTitle->text = won ? "MISSION ACCOMPLISHED" : "MISSION FAILED";
  if (ResultPanel) ResultPanel->setActive(true);
}

}  // namespace rl
