// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace poteri {

// Names each row of a parameterised test after the row's own name.
template <typename Case>
std::string RowName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace poteri
