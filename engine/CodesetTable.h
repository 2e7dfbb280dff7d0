// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// A translation table from one single-byte code set to another, as the
// system's iconv(3) converts each byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernels/BlockTypes.h"

namespace frekvia {

struct TCodesetTable {
  TByteTable Table;
  // The bytes that iconv had no single target byte for, ascending; their
  // entries are what the caller asked for instead.
  std::vector<std::uint8_t> Unmapped;
};

struct TCodesetRequest {
  std::string From = {};  // iconv's names, as `iconv --list` shows them
  std::string To = {};
  // iconv's //TRANSLIT, which follows the locale's LC_CTYPE.
  bool Transliterate = false;
  // The entry of an unmapped byte; empty keeps the byte's own value.
  std::optional<std::uint8_t> Unmapped = {};
};

// Throws EEngineError for a name iconv does not know and for a code set that
// has characters of more than one byte.
TCodesetTable CodesetTable(const TCodesetRequest& request);

}  // namespace frekvia
