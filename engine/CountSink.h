// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Counting the byte values of a pass's blocks, on every thread of the pass.
#pragma once

#include "BlockSinks.h"
#include "kernels/BlockTypes.h"

namespace frekvia {

class TCountSink : public IParallelSink {
 public:
  std::unique_ptr<IBlockPart> NewPart() override;
  void Merge(IBlockPart& part) override;
  // Complete once the pass is Done.
  const TCounts& Counts() const { return counts_; }

 private:
  TCounts counts_{};
};

}  // namespace frekvia
