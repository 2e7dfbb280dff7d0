// The counting engine's operations on one TCounterData, reporting to the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "CounterData.h"

namespace frekvia {

class TReadFile;

class TCounter {
 public:
  explicit TCounter(ICounterNotify& notify) : notify_(notify) {}

  TCounterData& Data() { return data_; }
  const TCounterData& Data() const { return data_; }

  // Counts the bytes of the file, then refreshes the rows. File names are the
  // system's byte strings; they appear as they are in error messages.
  void CountFile(const std::string& fileName, const TViewOptions& view);
  // Recomputes Order and produces all 256 rows.
  void ShowDistribution(const TViewOptions& view);

  // Parses text (Windows-1252) as the new entry for byte b; an invalid text
  // beeps and stores 0. Returns the text the entry field shows afterwards.
  std::string CommitEntry(std::uint8_t b, std::string_view text);
  // The same for a typed text; a character outside Windows-1252 makes it invalid.
  std::string CommitTypedEntry(std::uint8_t b, std::u32string_view typed);
  // The byte shown in a row by the last refresh with the given Sorted state.
  std::uint8_t ByteOfRow(int row, bool sorted) const;

  // Reads a 256-byte table file into Translation, then refreshes the rows. A
  // shorter file is a read error that leaves the table as it was.
  void LoadTable(const std::string& fileName, const TViewOptions& view);
  void SaveTable(const std::string& fileName) const;

  // Writes a copy of sourceName through Translation to destName. The rows are
  // not touched.
  void TranslateFile(const std::string& sourceName, const std::string& destName,
                     std::string_view thousandsSeparator);

 private:
  template <typename OnBlock>
  void PassOverBlocks(TReadFile& file, OnBlock&& onBlock);
  // An empty value is an invalid entry: it beeps and stores 0.
  std::string StoreEntry(std::uint8_t b, std::optional<std::uint8_t> value);

  TCounterData data_;
  ICounterNotify& notify_;
};

}  // namespace frekvia
