// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TableFile.h"

#include <algorithm>
#include <array>
#include <optional>

#include "EngineError.h"
#include "PassInput.h"
#include "PassWait.h"

namespace frekvia {

TByteTable ReadTable(const std::string& fileName) {
  TPassInput input(TEndpoint{fileName});
  // A default stop token can never be stopped, so this wait never ends the read early.
  TPassWait wait(std::stop_token(), {});
  alignas(64) std::array<std::uint8_t, BlockSize> block;
  // One read of up to a block is all that is asked; fewer than 256 bytes, or none, is reported
  // with the count actually read.
  const std::optional<std::size_t> n = input.Read(block.data(), block.size(), wait);
  TByteTable table;
  if (!n || *n < table.size()) {
    ThrowStreamRead(fileName, TooShortReason(fileName, static_cast<std::int64_t>(n.value_or(0)),
                                             static_cast<std::int64_t>(table.size())));
  }
  // Only the first 256 bytes become the table; the rest of the block is dropped.
  std::copy_n(block.begin(), table.size(), table.begin());
  return table;
}

}  // namespace frekvia
