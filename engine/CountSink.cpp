// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CountSink.h"

#include "kernels/ByteCounter.h"

namespace frekvia {
namespace {

// Each thread of a pass gets its own part with its own tallies, so no two threads write the same
// counts; Merge later adds them into the sink.
class TCountPart : public IBlockPart {
 public:
  void Take(std::int64_t, const std::uint8_t* block, std::size_t n) override {
    counter_.CountBlock(block, n);
  }
  // Flushes first, so that counts_ holds every block this part took before the sink adds them up.
  const TCounts& Counts() {
    counter_.Flush();
    return counts_;
  }

 private:
  // Declared before counter_, so it is constructed first; counter_ is bound to it when
  // constructed.
  TCounts counts_{};
  TByteCounter counter_{counts_};
};

}  // namespace

std::unique_ptr<IBlockPart> TCountSink::NewPart() {
  return std::make_unique<TCountPart>();
}

void TCountSink::Merge(IBlockPart& part) {
  // The cast holds because the parts a TCountSink merges are the ones its NewPart made.
  const TCounts& counts = static_cast<TCountPart&>(part).Counts();
  for (int x = 0; x < 256; ++x) counts_[x] += counts[x];
}

}  // namespace frekvia
