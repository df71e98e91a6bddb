/*
 * Looks up the promotion client on waking and enabling, so that Start() has it and can request
 * whatever is still outstanding.
 */
#include "ads/ServerCalling.h"

#include "ads/AdManager.h"
#include "ads/Get_Data_From_Server.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace rl {

void ServerCalling::findClient() {
  if (server_script) return;
  if (GameObject* ads = runtime().findWithTag(AdManager::kTag)) server_script = ads->getComponent<Get_Data_From_Server>();
}

void ServerCalling::Start() {
  Get_Data_From_Server* client = server_script.get();
  if (!client) return;
  // While the list is outstanding, only the list is requested here; icons and picture are not.
  if (!client->LinksGot) {
    client->DownloadPromotionList();
    return;
  }
  if (!client->NativeIconGot) client->DownloadIconSheet();
  if (Get_Data_From_Server::inst_counter <= 1) client->DownloadInterstitialPicture();
}

}  // namespace rl
