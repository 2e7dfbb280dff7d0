// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Inputs the fuzzer found worth keeping, run through every parser again.
// There is no result to compare: the check is the sanitizer build in CI
// (AddressSanitizer and UBSan), where a read outside an input or undefined
// behaviour fails the test. Elsewhere it only shows that nothing crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "VersionProbe.h"

namespace frekvia {
namespace {

TEST(VersionRegressionTest, KeptFuzzInputsParseSafely) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FREKVIA_FUZZ_REGRESSIONS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    fixtures::ProbeVersionParsing(bytes);
    ++count;
  }
  EXPECT_GT(count, 0u);
}

}  // namespace
}  // namespace frekvia
