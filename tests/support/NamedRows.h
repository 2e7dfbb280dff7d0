// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Names the instances of a value-parameterised test after their rows, so that a
// failing row shows up as Suite/Test/RowName and reruns with
// --gtest_filter='*RowName'. A row's Name holds only letters, digits and '_'.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace frekvia::support {

struct TRowName {
  template <class TRow>
  std::string operator()(const ::testing::TestParamInfo<TRow>& info) const {
    return info.param.Name;
  }
};

}  // namespace frekvia::support
