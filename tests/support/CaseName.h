#pragma once
#include <gtest/gtest.h>

#include <string>

// Names each case of a parameterised suite after its own `name` label, so test names read
// as the table does: INSTANTIATE_TEST_SUITE_P(Group, Suite, Values(...), CaseName{}).
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};
