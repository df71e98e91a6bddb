/*
 * Checks how a consent setting travels through SetMetaData into the network's stored answer, and
 * how the process-wide current network is replaced. An optional keeps a refusal apart from no
 * answer at all.
 */
#include "platform/services/AdNetwork.h"
#include "platform/services/ScriptedAdNetwork.h"

#include <gtest/gtest.h>

namespace rl {
namespace {

TEST(DesktopAdNetwork, TakesTheConsentFromTheGdprSettingsOnly) {
  struct Case {
    const char* category;
    const char* consent;
    std::optional<bool> expected;
  } cases[] = {
      {"gdpr", "true", true},
      {"gdpr", "false", false},
      // Anything else is not a yes: ads stay unpersonalised.
      {"gdpr", "TRUE", false},
      {"gdpr", "", false},
      // Other settings leave the consent unknown.
      {"privacy", "true", std::nullopt},
  };
  for (const auto& c : cases) {
    DesktopAdNetwork network;
    AdMetaData meta(c.category);
    meta.Set("consent", c.consent);
    network.SetMetaData(meta);
    EXPECT_EQ(network.personalisedAdsConsent(), c.expected) << c.category << " / " << c.consent;
  }
}

TEST(AdNetwork, TheCurrentNetworkIsTheDesktopOneUntilReplaced) {
  // The current network is shared state, so the test starts from the default and puts it back at
  // the end.
  AdNetwork::setCurrent(nullptr);
  EXPECT_NE(dynamic_cast<DesktopAdNetwork*>(&AdNetwork::current()), nullptr);
  auto scripted = std::make_unique<ScriptedAdNetwork>();
  // Ownership moves into AdNetwork below, so this raw pointer is how the test still reads what
  // arrived.
  ScriptedAdNetwork* seen = scripted.get();
  AdNetwork::setCurrent(std::move(scripted));
  AdMetaData meta("gdpr");
  meta.Set("consent", "false");
  AdNetwork::current().SetMetaData(meta);
  ASSERT_EQ(seen->received.size(), 1u);
  EXPECT_EQ(seen->personalisedAdsConsent(), false);
  AdNetwork::setCurrent(nullptr);
}

}  // namespace
}  // namespace rl
