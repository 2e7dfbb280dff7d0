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
using FixedVersion = std::array<std::uint16_t, 4>;

struct VersionString {
  std::u16string name;
  std::u16string value;
};

struct VersionStringTable {
  std::u16string key;  // language and code page in hexadecimal, see StringTableKey
  std::vector<VersionString> strings;
};

struct VersionTranslation {
  std::uint16_t language;
  std::uint16_t codePage;
};

struct VersionContent {
  FixedVersion fileVersion{};
  FixedVersion productVersion{};
  std::vector<VersionStringTable> tables;
  std::vector<VersionTranslation> translations;  // none: the block has no VarFileInfo
};

// "080704E4" for language 0x0807 and code page 0x04E4.
std::u16string StringTableKey(VersionTranslation translation);

// Throws std::length_error when a node outgrows its 16-bit length.
std::vector<std::uint8_t> WriteVersionBlock(const VersionContent& content);

}  // namespace frekvia
