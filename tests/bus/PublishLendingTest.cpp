/*
 * Checks who owns a published string. View handlers must receive the caller's own characters
 * without one allocation, while a handler that takes a std::string, a stored Value and the
 * recorder must each end up with text that outlives the publish. Addresses and contents are
 * compared to tell lending from copying.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bus/Publisher.h"
#include "bus/Recorder.h"
#include "bus/Subscriber.h"
#include "bus/Value.h"
#include "tests/bus/BusFixture.h"
#include "tests/support/AllocationProbe.h"

namespace {

using Relay::Publisher;
using Relay::Value;

class PublishLendingTest : public BusFixture {};

const std::string kLong(100, 'x');  // well past the short-string size

TEST_F(PublishLendingTest, AStringIsLentToViewHandlersAndCopiedOnlyForOwningOnes) {
  std::vector<std::string_view> seen;
  // Room for all twenty views is made before the probe starts, so push_back does not allocate
  // inside the counted span.
  seen.reserve(20);
  for (int k = 0; k < 20; ++k) {
    make()->Subscribe("Say", [&seen](std::string_view text, int n) {
      seen.push_back(text);
      EXPECT_EQ(n, 7);
    });
  }
  AllocationProbe::start();
  EXPECT_EQ(Publisher::Publish("Say", kLong, 7), 20);
  EXPECT_EQ(AllocationProbe::count(), 0u);
  ASSERT_EQ(seen.size(), 20u);
  // Equal addresses, not just equal text, show that nothing was copied on the way.
  for (std::string_view text : seen) EXPECT_EQ(text.data(), kLong.data());

  std::string owned;
  make()->Subscribe("Own", [&owned](std::string text) { owned = std::move(text); });
  Publisher::Publish("Own", std::string_view(kLong));
  EXPECT_EQ(owned, kLong);
  EXPECT_NE(owned.data(), kLong.data());
}

// A handler or recorder that keeps a message argument keeps its own text: the caller's
// string is gone by the time it is read.
TEST_F(PublishLendingTest, AKeptArgumentOwnsItsTextAfterThePublish) {
  std::optional<Value> kept;
  make()->Subscribe("Keep", [&kept](Value v) { kept = v; });
  std::optional<Relay::Recorder> recorder{std::in_place};
  {
    std::string text = kLong;
    Publisher::Publish("Keep", text);
    // Overwrites the text before the block destroys it, so a kept view of the caller's string
    // would not go on reading the expected x's.
    text.assign(100, 'y');
  }
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->As<std::string>(), kLong);
  EXPECT_EQ(kept->TypeName(), "string");
  EXPECT_EQ(*kept, Value(kLong));
  const auto found = recorder->Find<std::string>("Keep");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->Item2, kLong);
  recorder.reset();
}

}  // namespace
