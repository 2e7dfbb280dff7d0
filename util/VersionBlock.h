// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Querying a version block (VS_VERSIONINFO) the way the Windows version API
// answers its ANSI callers: string values come back as Windows-1252 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frekvia {

// A binary value's bytes, or a string's characters over the length its node
// states, which counts the terminating zero; zeros inside the string are kept.
// A string is followed by a zero even where its stated length leaves it out.
struct TVersionValue {
  const void* Data;
  std::size_t Length;
};

// Owns a copy of one version block. Binary values point into the block;
// string values are converted from the block's UTF-16 when first asked for and
// kept here, so every returned pointer stays valid as long as the block lives.
class TVersionBlock {
 public:
  explicit TVersionBlock(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // The path names node keys separated by backslashes, matched ignoring case:
  // "\VarFileInfo\Translation", "\StringFileInfo\080704E4\ProductName", or
  // "\" for the root's own value, the fixed file information.
  std::optional<TVersionValue> Query(std::string_view path);

 private:
  std::vector<std::uint8_t> bytes_;
  std::map<std::size_t, std::string> texts_;  // by the offset of their UTF-16 original
};

}  // namespace frekvia
