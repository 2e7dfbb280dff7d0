// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Turning the text of an entry field into a translation table entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace frekvia {

// The byte an entry text stands for: a quoted character ('A'), or an integer
// 0..255 in decimal (optionally signed) or hexadecimal ($1F, x1F, 0x1F), after
// any leading spaces. Empty for every other text.
std::optional<std::uint8_t> ParseEntry(std::string_view text);

}  // namespace frekvia
