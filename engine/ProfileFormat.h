// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The entropy along an input as the shell prints it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ByteStatistics.h"

namespace frekvia {

// Tsv: a header line offset, length, entropy and a line per block; Csv the
// same by RFC 4180 (CRLF line ends); Json: one object with the file's name,
// the size, the block size and the blocks; Svg: a plot of the entropy over
// the offset, 1000 pixels wide, with the file's name as its title. Entropy
// has six decimals. File names are the system's bytes; bytes that are no
// UTF-8 become U+FFFD.
enum class TProfileFormat { Tsv, Csv, Json, Svg };

std::string ProfileText(TProfileFormat format, const TEntropyProfile& profile,
                        std::string_view fileName);

// The offset scale of a plot over span bytes, the same in the SVG and in the
// window: a step of a power of two with about eight ticks, and each tick's
// offset in the largest of K, M or G (powers of 1024) it reaches: 512K, 1.5M.
std::int64_t OffsetStep(std::int64_t span);
std::string OffsetLabel(std::int64_t offset);

}  // namespace frekvia
