// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Counter.h"

#include <optional>

#include "AnalysisSinks.h"
#include "Cp1252.h"
#include "Distribution.h"
#include "Entries.h"
#include "ReplacingFile.h"
#include "RowTexts.h"
#include "TableFile.h"
#include "TranslateSink.h"

namespace frekvia {

// Each byte maps to itself; Order and Translation start from this table.
TByteTable IdentityTable() {
  TByteTable table;
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
  return table;
}

namespace {

// The pass's report as the window shows it: the size text, and after each
// whole block the progress in per cent, computed from the block's offset so
// that it lags one block behind (Round(k x 32768 x 100 / FileSize) after
// block k); nothing for the remainder. An input whose size comes only at its
// end shows 0 until then.
class TPercentReport : public IPassReport {
 public:
  TPercentReport(ICounterNotify& notify, std::string_view thousandsSeparator)
      : notify_(notify), thousandsSeparator_(thousandsSeparator) {}

  std::int64_t Size() const { return size_; }

  void SizeKnown(std::int64_t size) override {
    size_ = size;
    notify_.SizeTextChanged(SizeText(size, thousandsSeparator_));
  }
  // Only whole blocks report, so the remainder adds nothing. The percent uses done minus one
  // block: with done at 3 blocks of a 4-block input, it reports 50, not 75.
  void Passed(std::int64_t done, std::optional<std::int64_t> size, std::size_t n) override {
    if (n != BlockSize) return;
    notify_.ProgressChanged(size ? RoundHalfToEven(static_cast<double>(done - BlockSize) * 100.0 /
                                                   static_cast<double>(*size))
                                 : 0);
  }
  void Waiting() override { notify_.Waiting(); }

 private:
  ICounterNotify& notify_;
  std::string_view thousandsSeparator_;
  std::int64_t size_ = 0;
};

}  // namespace

// Every member is written only after RunPass returns Done. A stop returns early and an error
// propagates out of RunPass, so both leave data_, statistics_ and profile_ as they were.
TPassOutcome TCounter::CountFile(const TEndpoint& source, const TViewOptions& view,
                                 std::string_view thousandsSeparator, const TPassOptions& options) {
  TPassInput input(source);
  // The statistics window's figures come from the same pass, so that
  // opening it reads nothing.
  TStatisticsSinks analyses;
  // The entropy block size is fixed from the size the input knows before the pass starts.
  TEntropySink entropy(DefaultEntropyBlockSize(input.Size()));
  TPassSinks sinks;
  analyses.AddTo(sinks);
  sinks.Parallel.push_back(&entropy);
  TPercentReport report(notify_, thousandsSeparator);
  if (RunPass(input, sinks, options, report) == TPassOutcome::Stopped) return TPassOutcome::Stopped;
  data_.Counts = analyses.Counting.Counts();
  data_.FileSize = report.Size();
  statistics_ = analyses.Statistics(data_.FileSize);
  profile_ = entropy.Profile();
  // Passed never reports the share of the last block, so 100 is sent here once all results are
  // stored.
  notify_.ProgressChanged(100);
  ShowDistribution(view, thousandsSeparator);
  return TPassOutcome::Done;
}

void TCounter::ShowDistribution(const TViewOptions& view, std::string_view thousandsSeparator) {
  frekvia::ShowDistribution(data_, view, thousandsSeparator, notify_);
  // Keeps a copy of the counts, size and view the rows were built from. A later TranslateFile
  // changes data_.FileSize, but ShownRowsText still matches the rows on screen.
  shown_ = TShownRows{data_.Counts, data_.FileSize, view};
}

std::string TCounter::CommitEntry(std::uint8_t b, std::string_view text) {
  return StoreEntry(b, ParseEntry(text));
}

std::string TCounter::CommitTypedEntry(std::uint8_t b, std::u32string_view typed) {
  const std::optional<std::string> text = Utf32ToCp1252(typed);
  // No text means a character had no Windows-1252 byte, which counts as an invalid entry.
  return StoreEntry(b, text ? ParseEntry(*text) : std::nullopt);
}

std::string TCounter::StoreEntry(std::uint8_t b, std::optional<std::uint8_t> value) {
  if (!value) notify_.Beep();
  // An invalid entry stores 0, and the returned text shows that stored value, not the typed one.
  data_.Translation[b] = value.value_or(0);
  return TranslationText(data_.Translation[b]);
}

std::uint8_t TCounter::ByteOfRow(int row) const {
  // With no refresh yet, the sorted layout is assumed, so row 0 maps to position 255 of the
  // starting Order.
  const bool sorted = shown_ ? shown_->View.Sorted : true;
  return data_.Order[RowOfPosition(row, sorted)];
}

std::string TCounter::ShownRowsText(TRowsFormat format) const {
  // Nothing has been shown yet, so there are no rows to give out.
  if (!shown_) return std::string();
  TCounterData shown;
  shown.Counts = shown_->Counts;
  shown.FileSize = shown_->FileSize;
  return RowsText(format, shown, shown_->View);
}

void TCounter::LoadTable(const std::string& fileName, const TViewOptions& view,
                         std::string_view thousandsSeparator) {
  // Translation is assigned only after ReadTable returns, so a throw leaves the old table in
  // place.
  data_.Translation = ReadTable(fileName);
  ShowDistribution(view, thousandsSeparator);
}

void TCounter::SaveTable(const std::string& fileName) const {
  // Commit is reached only after all 256 bytes are written; an exception from WriteExact skips it.
  TReplacingFile file(fileName);
  file.WriteExact(data_.Translation.data(), data_.Translation.size());
  file.Commit();
}

TPassOutcome TCounter::TranslateFile(const TEndpoint& source, const TEndpoint& dest,
                                     std::string_view thousandsSeparator,
                                     const TPassOptions& options) {
  TPassInput input(source);
  TTranslateSink translating(data_.Translation, dest, input);
  TPercentReport report(notify_, thousandsSeparator);
  if (RunPass(input, TPassSinks{{&translating}, {}}, options, report) == TPassOutcome::Stopped) {
    return TPassOutcome::Stopped;
  }
  // Only FileSize changes. Counts and shown_ stay, so the rows still show the last count.
  data_.FileSize = report.Size();
  notify_.ProgressChanged(100);
  return TPassOutcome::Done;
}

}  // namespace frekvia
