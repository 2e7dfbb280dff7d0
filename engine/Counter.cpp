#include "Counter.h"

#include <array>

#include "Cp1252.h"
#include "Distribution.h"
#include "Entries.h"
#include "FileAccess.h"
#include "Kernels.h"
#include "RowTexts.h"

namespace frekvia {

TByteTable IdentityTable() {
  TByteTable table;
  for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
  return table;
}

// Reads the whole file in blocks into one buffer, hands each block to onBlock
// and reports the progress: after each whole block, computed from the block's
// index so that it lags one block behind, and 100 after the remainder.
template <typename OnBlock>
void TCounter::PassOverBlocks(TReadFile& file, OnBlock&& onBlock) {
  alignas(64) std::array<std::uint8_t, BlockSize> buffer;
  const std::int64_t blocks = data_.FileSize / BlockSize;
  for (std::int64_t k = 0; k < blocks; ++k) {
    file.ReadExact(buffer.data(), BlockSize);
    onBlock(buffer.data(), std::size_t{BlockSize});
    notify_.ProgressChanged(RoundShare(static_cast<double>(k * BlockSize) * 100.0 /
                                       static_cast<double>(data_.FileSize)));
  }
  const std::size_t rest = static_cast<std::size_t>(data_.FileSize % BlockSize);
  if (rest > 0) {
    file.ReadExact(buffer.data(), rest);
    onBlock(buffer.data(), rest);
  }
  notify_.ProgressChanged(100);
}

void TCounter::CountFile(const std::string& fileName, const TViewOptions& view) {
  data_.Counts.fill(0);
  {
    TReadFile file(fileName);
    data_.FileSize = file.Size();
    notify_.SizeTextChanged(SizeText(data_.FileSize, view.ThousandsSeparator));
    // Adds its tallies to Counts when it goes, also after a failed read.
    TByteCounter counter(data_.Counts);
    PassOverBlocks(file, [&counter](const std::uint8_t* block, std::size_t n) {
      counter.CountBlock(block, n);
    });
  }
  ShowDistribution(view);
}

void TCounter::ShowDistribution(const TViewOptions& view) {
  frekvia::ShowDistribution(data_, view, notify_);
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

std::uint8_t TCounter::ByteOfRow(int row, bool sorted) const {
  return data_.Order[sorted ? 255 - row : row];
}

void TCounter::LoadTable(const std::string& fileName, const TViewOptions& view) {
  TByteTable table;
  {
    TReadFile file(fileName);
    file.ReadExact(table.data(), table.size());
  }
  data_.Translation = table;
  ShowDistribution(view);
}

void TCounter::SaveTable(const std::string& fileName) const {
  TReplacingFile file(fileName);
  file.WriteExact(data_.Translation.data(), data_.Translation.size());
  file.Commit();
}

void TCounter::TranslateFile(const std::string& sourceName, const std::string& destName,
                             std::string_view thousandsSeparator) {
  TReadFile source(sourceName);
  TReplacingFile dest(destName, source);
  data_.FileSize = source.Size();
  notify_.SizeTextChanged(SizeText(data_.FileSize, thousandsSeparator));
  PassOverBlocks(source, [this, &dest](std::uint8_t* block, std::size_t n) {
    TranslateBlock(block, n, data_.Translation);
    dest.WriteExact(block, n);
  });
  dest.Commit();
}

}  // namespace frekvia
