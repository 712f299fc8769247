#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bus/Deliver.h"
#include "bus/Subscriber.h"

// Subscribers made by make() leave the process-wide Deliver when the test ends, so
// tests run in one process do not see each other's subscriptions.
class BusFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Relay::Deliver::Instance().Subscribers().empty()); }
  void TearDown() override {
    for (auto& s : m_made) s->Unsubscribe();
    EXPECT_TRUE(Relay::Deliver::Instance().Subscribers().empty());
  }

  std::shared_ptr<Relay::Subscriber> make() {
    m_made.push_back(Relay::Subscriber::Create());
    return m_made.back();
  }

  std::vector<std::string> calls;

 private:
  std::vector<std::shared_ptr<Relay::Subscriber>> m_made;
};
