// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// What the kernels work on: blocks, the counts and the byte tables. Below the
// engine's state (CounterData.h), so that the kernels depend on nothing above
// them.
#pragma once

#include <array>
#include <cstdint>

namespace frekvia {

// Every read and write of a counted or translated file is of this size.
inline constexpr int BlockSize = 32768;

using TCounts = std::array<std::int64_t, 256>;
using TByteTable = std::array<std::uint8_t, 256>;

}  // namespace frekvia
