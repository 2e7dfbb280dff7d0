// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Counter.h"

#include <array>
#include <utility>

#include "CountingSinks.h"
#include "Cp1252.h"
#include "Distribution.h"
#include "Entries.h"
#include "FileAccess.h"
#include "ParallelCounter.h"
#include "ReplacingFile.h"
#include "RowTexts.h"
#include "kernels/ByteCounter.h"

namespace frekvia {

TByteTable IdentityTable() {
  TByteTable table;
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
  return table;
}

namespace {

// Counting costs this much more than a read before the workers pay off:
// starting them and the ring's first touch take about as long as counting
// this many bytes on one thread.
constexpr std::int64_t ParallelMinSize = std::int64_t{4} << 20;

// One reused buffer; each block goes to onBlock as soon as it is read.
template <typename OnBlock>
class TOneBuffer {
 public:
  explicit TOneBuffer(OnBlock onBlock) : onBlock_(std::move(onBlock)) {}
  std::uint8_t* Buffer() { return buffer_.data(); }
  void Take(std::size_t n) { onBlock_(buffer_.data(), n); }

 private:
  alignas(64) std::array<std::uint8_t, BlockSize> buffer_;
  OnBlock onBlock_;
};

}  // namespace

int CountingThreads(std::int64_t fileSize, const TPassOptions& options) {
  if (options.Threads > 0) return options.Threads;
  return fileSize < ParallelMinSize ? 1 : AvailableCores();
}

// Reads the whole file in blocks, hands each block to the sink and reports
// the progress: after each whole block, computed from the block's index so
// that it lags one block behind, and 100 after the remainder. A stop request
// is looked at before each read.
template <typename Sink>
TPassOutcome TCounter::PassOverBlocks(TReadFile& file, Sink& sink, const std::stop_token& stop) {
  const std::int64_t blocks = data_.FileSize / BlockSize;
  for (std::int64_t k = 0; k < blocks; ++k) {
    if (stop.stop_requested()) return TPassOutcome::Stopped;
    file.ReadExact(sink.Buffer(), BlockSize);
    sink.Take(std::size_t{BlockSize});
    notify_.ProgressChanged(RoundHalfToEven(static_cast<double>(k * BlockSize) * 100.0 /
                                            static_cast<double>(data_.FileSize)));
  }
  const std::size_t rest = static_cast<std::size_t>(data_.FileSize % BlockSize);
  if (rest > 0) {
    if (stop.stop_requested()) return TPassOutcome::Stopped;
    file.ReadExact(sink.Buffer(), rest);
    sink.Take(rest);
  }
  notify_.ProgressChanged(100);
  return TPassOutcome::Done;
}

TPassOutcome TCounter::CountFile(const std::string& fileName, const TViewOptions& view,
                                 std::string_view thousandsSeparator, const TPassOptions& options) {
  const TCounts oldCounts = data_.Counts;
  const std::int64_t oldFileSize = data_.FileSize;
  data_.Counts.fill(0);
  TPassOutcome outcome;
  {
    TReadFile file(fileName);
    data_.FileSize = file.Size();
    notify_.SizeTextChanged(SizeText(data_.FileSize, thousandsSeparator));
    // After a failed read, Counts hold every block read before it.
    outcome = CountOnThreads(data_.Counts, CountingThreads(data_.FileSize, options),
                             [&](auto& sink) { return PassOverBlocks(file, sink, options.Stop); });
  }
  if (outcome == TPassOutcome::Stopped) {
    data_.Counts = oldCounts;
    data_.FileSize = oldFileSize;
    return outcome;
  }
  statistics_.emplace().Size = data_.FileSize;
  profile_.emplace();
  ShowDistribution(view, thousandsSeparator);
  return outcome;
}

void TCounter::ShowDistribution(const TViewOptions& view, std::string_view thousandsSeparator) {
  frekvia::ShowDistribution(data_, view, thousandsSeparator, notify_);
  shown_ = TShownRows{data_.Counts, data_.FileSize, view};
}

std::string TCounter::CommitEntry(std::uint8_t b, std::string_view text) {
  return StoreEntry(b, ParseEntry(text));
}

std::string TCounter::CommitTypedEntry(std::uint8_t b, std::u32string_view typed) {
  const std::optional<std::string> text = Utf32ToCp1252(typed);
  return StoreEntry(b, text ? ParseEntry(*text) : std::nullopt);
}

std::string TCounter::StoreEntry(std::uint8_t b, std::optional<std::uint8_t> value) {
  if (!value) notify_.Beep();
  data_.Translation[b] = value.value_or(0);
  return TranslationText(data_.Translation[b]);
}

std::uint8_t TCounter::ByteOfRow(int row) const {
  const bool sorted = shown_ ? shown_->View.Sorted : true;
  return data_.Order[RowOfPosition(row, sorted)];
}

std::string TCounter::ShownRowsText(TRowsFormat format) const {
  if (!shown_) return std::string();
  TCounterData shown;
  shown.Counts = shown_->Counts;
  shown.FileSize = shown_->FileSize;
  return RowsText(format, shown, shown_->View);
}

void TCounter::LoadTable(const std::string& fileName, const TViewOptions& view,
                         std::string_view thousandsSeparator) {
  TByteTable table;
  {
    TReadFile file(fileName);
    file.ReadExact(table.data(), table.size());
  }
  data_.Translation = table;
  ShowDistribution(view, thousandsSeparator);
}

void TCounter::SaveTable(const std::string& fileName) const {
  TReplacingFile file(fileName);
  file.WriteExact(data_.Translation.data(), data_.Translation.size());
  file.Commit();
}

TPassOutcome TCounter::TranslateFile(const std::string& sourceName, const std::string& destName,
                                     std::string_view thousandsSeparator,
                                     const TPassOptions& options) {
  TReadFile source(sourceName);
  TReplacingFile dest(destName, source);
  const std::int64_t oldFileSize = data_.FileSize;
  data_.FileSize = source.Size();
  notify_.SizeTextChanged(SizeText(data_.FileSize, thousandsSeparator));
  TOneBuffer sink([this, &dest](std::uint8_t* block, std::size_t n) {
    TranslateBlock(block, n, data_.Translation);
    dest.WriteExact(block, n);
  });
  if (PassOverBlocks(source, sink, options.Stop) == TPassOutcome::Stopped) {
    // The destination goes uncommitted: its content never gets a name.
    data_.FileSize = oldFileSize;
    return TPassOutcome::Stopped;
  }
  dest.Commit();
  return TPassOutcome::Done;
}

}  // namespace frekvia
