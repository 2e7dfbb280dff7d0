// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The product data the windows take from the generated header.
#include "ProductInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace frekvia {
namespace {

TEST(ProductInfoTest, HoldsTheWebAddressAndTheUtf8FallbackCopyright) {
  EXPECT_EQ(std::string(ProductWebAddress), "https://korvanth.example/");
  EXPECT_EQ(std::string(FallbackCopyright), "Copyright \xC2\xA9 2026 Korvanth");
}

}  // namespace
}  // namespace frekvia
