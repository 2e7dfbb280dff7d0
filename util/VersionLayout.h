// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// What reading and writing version blocks (VS_VERSIONINFO) agree on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace frekvia {

// Every node begins with wLength, wValueLength and wType.
inline constexpr std::size_t VersionNodeHeaderSize = 6;

// A string table's key: the language and the code page, each as four
// upper-case hexadecimal digits, "080704E4" for 0x0807 and 0x04E4.
inline std::string StringTableKeyText(std::uint16_t language, std::uint16_t codePage) {
  char key[9];
  std::snprintf(key, sizeof key, "%04X%04X", unsigned{language}, unsigned{codePage});
  return key;
}

}  // namespace frekvia
