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

int TCounter::ProgressAfterBlock(std::int64_t block) const {
  // Computed from the block's index, so it lags one block behind.
  return RoundShare(static_cast<double>(block * BlockSize) * 100.0 /
                    static_cast<double>(data_.FileSize));
}

void TCounter::CountFile(const std::string& fileName, const TViewOptions& view) {
  data_.Counts.fill(0);
  {
    TReadFile file(fileName);
    data_.FileSize = file.Size();
    notify_.SizeTextChanged(SizeText(data_.FileSize, view.ThousandsSeparator));

    alignas(64) std::array<std::uint8_t, BlockSize> buffer;
    // Adds its tallies to Counts when it goes, also after a failed read.
    TByteCounter counter(data_.Counts);
    const std::int64_t blocks = data_.FileSize / BlockSize;
    for (std::int64_t k = 0; k < blocks; ++k) {
      file.ReadExact(buffer.data(), BlockSize);
      counter.CountBlock(buffer.data(), BlockSize);
      notify_.ProgressChanged(ProgressAfterBlock(k));
    }
    const std::size_t rest = static_cast<std::size_t>(data_.FileSize % BlockSize);
    if (rest > 0) {
      file.ReadExact(buffer.data(), rest);
      counter.CountBlock(buffer.data(), rest);
    }
    notify_.ProgressChanged(100);
  }
  ShowDistribution(view);
}

void TCounter::ShowDistribution(const TViewOptions& view) {
  frekvia::ShowDistribution(data_, view, notify_);
}

std::string TCounter::CommitEntry(std::uint8_t b, std::string_view text) {
  std::optional<std::uint8_t> value = ParseEntry(text);
  if (!value) notify_.Beep();
  data_.Translation[b] = value.value_or(0);
  return TranslationText(data_.Translation[b]);
}

std::string TCounter::CommitTypedEntry(std::uint8_t b, std::u32string_view typed) {
  // "\x01" is no valid entry, so an unrepresentable text is answered like any invalid one.
  return CommitEntry(b, Utf32ToCp1252(typed).value_or(std::string("\x01")));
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

  alignas(64) std::array<std::uint8_t, BlockSize> buffer;
  const std::int64_t blocks = data_.FileSize / BlockSize;
  for (std::int64_t k = 0; k < blocks; ++k) {
    source.ReadExact(buffer.data(), BlockSize);
    TranslateBlock(buffer.data(), BlockSize, data_.Translation);
    dest.WriteExact(buffer.data(), BlockSize);
    notify_.ProgressChanged(ProgressAfterBlock(k));
  }
  const std::size_t rest = static_cast<std::size_t>(data_.FileSize % BlockSize);
  if (rest > 0) {
    source.ReadExact(buffer.data(), rest);
    TranslateBlock(buffer.data(), rest, data_.Translation);
    dest.WriteExact(buffer.data(), rest);
  }
  notify_.ProgressChanged(100);
  dest.Commit();
}

}  // namespace frekvia
