// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VersionProbe.h"

#include <array>
#include <string>
#include <vector>

#include "FilesTool.h"
#include "VersionBlock.h"
#include "VersionFile.h"
#include "VersionLocator.h"

namespace frekvia::fixtures {
namespace {

// Gives each value name its own output string and queries all of them. It then reads the root "\\"
// value into the first string, overwriting it. The results are dropped, since only the parsing is
// exercised.
void QueryAsReadVersionInfoDoes(TVersionBlock& block) {
  std::array<std::string, VersionValueNames.size()> values;
  TVersionValueOutputs outputs;
  for (std::size_t i = 0; i < values.size(); ++i) outputs[i] = &values[i];
  ReadVersionValues(block, outputs);
  // The root's binary value, which the tests of the build's own resource read.
  if (auto fixed = block.Query("\\")) {
    VersionBytesToString(fixed->Data, static_cast<int>(fixed->Length), values[0]);
  }
}

}  // namespace

// The bytes are tried as a file, with the located block capped at MaxVersionBlockSize.
void ProbeVersionParsing(std::span<const std::uint8_t> bytes) {
  if (std::optional<TVersionBlock> located =
          CopyVersionBlock(TMemorySource(bytes), MaxVersionBlockSize)) {
    QueryAsReadVersionInfoDoes(*located);
  }
  // The bare-block query runs whether or not a block was located in the bytes.
  TVersionBlock bare(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  QueryAsReadVersionInfoDoes(bare);
}

}  // namespace frekvia::fixtures
