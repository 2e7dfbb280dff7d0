// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The product data the windows take from the generated header, checked against
// what the About box needs of it rather than against the values it was made of.
#include "ProductInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Cp1252.h"
#include "FilesTool.h"

namespace frekvia {
namespace {

// The About box opens only an http or https address with a host.
TEST(ProductInfoTest, WebAddressIsAWebAddress) {
  const std::string_view address = ProductWebAddress;
  const std::size_t hostStart = address.find("://") + 3;
  ASSERT_TRUE(address.starts_with("https://") || address.starts_with("http://")) << address;
  const std::string_view host = address.substr(hostStart, address.find('/', hostStart) - hostStart);
  EXPECT_FALSE(host.empty()) << address;
  EXPECT_EQ(address.find_first_of(" \"<>\\"), std::string_view::npos) << address;
}

// Without its version information the program still shows the maker's
// copyright line, the one its version resource carries, in UTF-8.
TEST(ProductInfoTest, FallbackCopyrightIsTheVersionResourcesInUtf8) {
  const TVersionInfo info = ReadVersionInfo(FREKVIA_EMBEDDED_SAMPLE);
  ASSERT_TRUE(info.Found);
  EXPECT_NE(std::string_view(FallbackCopyright).find(Cp1252ToUtf8(info["CompanyName"])),
            std::string_view::npos);
  EXPECT_EQ(FallbackCopyright, Cp1252ToUtf8(info["LegalCopyright"]));
}

}  // namespace
}  // namespace frekvia
