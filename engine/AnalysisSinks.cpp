// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnalysisSinks.h"

namespace frekvia {
namespace {

// Each thread gets its own part, so AddBlock needs no lock; the sink folds the parts together in
// Merge.
class TSerialPart : public IBlockPart {
 public:
  void Take(std::int64_t offset, const std::uint8_t* block, std::size_t n) override {
    sums_.AddBlock(offset, block, n);
  }
  const TSerialSums& Sums() const { return sums_; }

 private:
  TSerialSums sums_;
};

// The profile takes blocks from every thread at once.
class TEntropyPart : public IBlockPart {
 public:
  // The part keeps a reference to the sink's one TEntropyAlong, so the sink has to outlive its
  // parts, and the sink's Merge has nothing to add.
  explicit TEntropyPart(TEntropyAlong& along) : along_(along) {}
  void Take(std::int64_t offset, const std::uint8_t* block, std::size_t n) override {
    along_.AddBlock(offset, block, n);
  }

 private:
  TEntropyAlong& along_;
};

}  // namespace

std::unique_ptr<IBlockPart> TSerialSink::NewPart() {
  return std::make_unique<TSerialPart>();
}

void TSerialSink::Merge(IBlockPart& part) {
  // The cast holds because this sink's NewPart only ever makes TSerialPart.
  sums_.Merge(static_cast<TSerialPart&>(part).Sums());
}

std::unique_ptr<IBlockPart> TEntropySink::NewPart() {
  return std::make_unique<TEntropyPart>(along_);
}

}  // namespace frekvia
