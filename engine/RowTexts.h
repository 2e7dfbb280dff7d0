// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts of a distribution row and of the status bar, as Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace frekvia {

// The control mnemonic for 0..32 and 127, else the quoted character (Windows-1252).
std::string ByteName(std::uint8_t b);
// Its two upper-case hexadecimal digits.
std::string ByteHex(std::uint8_t b);
// "%3d - $XX - NAME", NAME being ByteName(b).
std::string ByteLabelText(std::uint8_t b);
// Digits grouped by threes; 0 gives "0".
std::string CountText(std::int64_t n, std::string_view thousandsSeparator);
// Digits grouped by threes; 0 gives the empty text.
std::string SizeText(std::int64_t n, std::string_view thousandsSeparator);
// The quoted character for 32..255, the decimal number for 0..31.
std::string TranslationText(std::uint8_t v);

}  // namespace frekvia
