// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The state the whole program works on, and how a refresh shows it.
#pragma once

#include <cstdint>

#include "kernels/BlockTypes.h"

namespace frekvia {

// Share units: this many units stand for the whole file (one unit = 0.01 %).
inline constexpr int ShareScale = 10000;

TByteTable IdentityTable();

struct TCounterData {
  TCounts Counts{};                          // occurrences of each byte value in the last file
  TByteTable Order = IdentityTable();        // byte values in display order, rewritten by a refresh
  TByteTable Translation = IdentityTable();  // replacement byte for each byte value
  std::int64_t FileSize = 0;                 // size of the last file counted or translated
};

// How a refresh lays out the rows, read from the front end at the moment of the refresh.
struct TViewOptions {
  bool Sorted = true;    // most frequent byte on top
  bool Relative = true;  // bars scaled to the most frequent byte instead of the whole file
  // Bars measure ln(1 + count) against ln(1 + FileSize), so that a byte that
  // occurs once in a large file still shows.
  bool Logarithmic = false;
};

}  // namespace frekvia
