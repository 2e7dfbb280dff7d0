// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The state the whole program works on, and how a refresh shows it.
#pragma once

#include <array>
#include <cstdint>

namespace frekvia {

// Every read and write of a counted or translated file is of this size.
inline constexpr int BlockSize = 32768;
// Share units: this many units stand for the whole file (one unit = 0.01 %).
inline constexpr int ShareScale = 10000;

using TCounts = std::array<std::int64_t, 256>;
using TByteTable = std::array<std::uint8_t, 256>;

TByteTable IdentityTable();

struct TCounterData {
  TCounts Counts{};                          // occurrences of each byte value in the last file
  TByteTable Order = IdentityTable();        // byte values in display order, rewritten by a refresh
  TByteTable Translation = IdentityTable();  // replacement byte for each byte value
  std::int64_t FileSize = 0;                 // size of the last file counted or translated
};

// How a refresh lays out the rows, read from the window at the moment of the refresh.
struct TViewOptions {
  bool Sorted = true;    // most frequent byte on top
  bool Relative = true;  // bars scaled to the most frequent byte instead of the whole file
};

}  // namespace frekvia
