// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Names the instances of a value-parameterised test after their rows, so that a
// failing row shows up as Suite/Test/RowName and reruns with
// --gtest_filter='*RowName'. A row's Name holds only letters, digits and '_'.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace frekvia::support {

struct TRowName {
  template <class TRow>
  std::string operator()(const ::testing::TestParamInfo<TRow>& info) const {
    return info.param.Name;
  }
};

template <class TRow>
concept NamedRow = requires(const TRow& row) {
  std::string(row.Name);
};

// Prints a row as its name where gtest shows a parameter (the test list that
// ctest takes its names from, failure messages) instead of its raw bytes.
// gtest finds it next to the row's type: a test file whose rows live in its
// own namespace brings it there with `using support::PrintTo;`.
template <NamedRow TRow>
void PrintTo(const TRow& row, std::ostream* out) {
  *out << row.Name;
}

}  // namespace frekvia::support
