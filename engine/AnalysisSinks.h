// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The analyses beyond the counts as sinks of the one pass: the statistics,
// whose order-dependent sums are taken inside blocks on every thread and
// across the seams in order, and the entropy along the input.
#pragma once

#include <optional>

#include "BlockSinks.h"
#include "ByteStatistics.h"
#include "CountSink.h"
#include "EntropyProfile.h"
#include "Pass.h"
#include "Statistics.h"

namespace frekvia {

class TSerialSink : public IParallelSink {
 public:
  std::unique_ptr<IBlockPart> NewPart() override;
  void Merge(IBlockPart& part) override;
  const TSerialSums& Sums() const { return sums_; }

 private:
  TSerialSums sums_;
};

class TSeamSink : public IOrderedSink {
 public:
  bool Take(std::int64_t, std::uint8_t* block, std::size_t n, TPassWait&) override {
    seams_.AddBlock(block, n);
    return true;
  }
  const TBlockSeams& Seams() const { return seams_; }

 private:
  TBlockSeams seams_;
};

// The count and what the statistics add to it.
struct TStatisticsSinks {
  TCountSink Counting;
  TSerialSink Serial;
  TSeamSink Seams;

  void AddTo(TPassSinks& sinks) {
    sinks.Ordered.push_back(&Seams);
    sinks.Parallel.push_back(&Counting);
    sinks.Parallel.push_back(&Serial);
  }
  // Once the pass is Done, of its size bytes.
  TByteStatistics Statistics(std::int64_t size) const {
    return StatisticsOf(Counting.Counts(), size, Serial.Sums(), Seams.Seams());
  }
};

class TEntropySink : public IParallelSink {
 public:
  explicit TEntropySink(std::int64_t blockSize) : along_(blockSize) {}
  std::unique_ptr<IBlockPart> NewPart() override;
  void Merge(IBlockPart&) override {}
  // Once the pass is Done.
  TEntropyProfile Profile() const { return along_.Profile(); }

 private:
  TEntropyAlong along_;
};

}  // namespace frekvia
