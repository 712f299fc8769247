#pragma once
#include <gtest/gtest.h>

#include "platform/core/MainThread.h"
#include "platform/services/Services.h"
#include "tests/platform/LogCapture.h"
#include "tests/support/TestWorld.h"

// Each test starts with no posted work left over and fresh services.
class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::runPosted();
    Services::reset();
  }
  void TearDown() override {
    Services::reset();
    MainThread::runPosted();
  }
  TestWorld world;
  LogCapture log;
};
