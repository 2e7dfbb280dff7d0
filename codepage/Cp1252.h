// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's texts are single-byte Windows-1252 strings: row texts stand
// for byte values, and version values come as the ANSI version API gives
// them. The windows show and read them through this mapping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace frekvia {

// The five codes Windows-1252 leaves unassigned map to the C1 controls of the same number.
char32_t Cp1252ToUnicode(std::uint8_t byte);
std::optional<std::uint8_t> UnicodeToCp1252(char32_t ch);

std::u32string Cp1252ToUtf32(std::string_view bytes);
// Empty when some character has no Windows-1252 code.
std::optional<std::string> Utf32ToCp1252(std::u32string_view text);

// For output outside the windows, such as a terminal's.
std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace frekvia
