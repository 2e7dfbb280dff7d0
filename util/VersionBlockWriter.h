// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a version block (VS_VERSIONINFO) as the Windows resource compiler
// lays it out. The build uses it for the program's own version resource, the
// tests for their fixtures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace frekvia {

// Major, minor, release, build.
using TFixedVersion = std::array<std::uint16_t, 4>;

struct TVersionString {
  std::u16string Name;
  std::u16string Value;
};

struct TVersionStringTable {
  std::u16string Key;  // language and code page in hexadecimal, see StringTableKey
  std::vector<TVersionString> Strings;
};

struct TVersionTranslation {
  std::uint16_t Language;
  std::uint16_t CodePage;
};

struct TVersionContent {
  TFixedVersion FileVersion{};
  TFixedVersion ProductVersion{};
  std::vector<TVersionStringTable> Tables;
  std::vector<TVersionTranslation> Translations;  // none: the block has no VarFileInfo
};

// "080704E4" for language 0x0807 and code page 0x04E4.
std::u16string StringTableKey(TVersionTranslation translation);

// Throws std::length_error when a node outgrows its 16-bit length.
std::vector<std::uint8_t> WriteVersionBlock(const TVersionContent& content);

}  // namespace frekvia
