/*
 * Loads the real data directory and validates it, so a faulty table fails the test run.
 */
#include "RuntimeFixture.h"

#include "level/DataValidator.h"
#include "level/GameTables.h"

#include <sstream>

namespace rl::test {
namespace {

TEST(ShippedDataTest, LoadsCleanAndValidates) {
  auto tables = loadGameTables(RL_DATA_DIR);
  for (const auto& fault : tables.faults) ADD_FAILURE() << fault;
  ASSERT_TRUE(tables.ok());
  std::ostringstream out;
  EXPECT_EQ(validateDataDirectory(RL_DATA_DIR, out), 0) << out.str();
  // The whole output is compared, so changing the number of levels or environments means updating
  // this line.
  EXPECT_EQ(out.str(), "data OK: 520 levels, 6 environments\n");
}

}  // namespace
}  // namespace rl::test
