// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The counting engine's operations on one TCounterData, reporting to the front end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteStatistics.h"
#include "CounterData.h"
#include "CounterNotify.h"
#include "Pass.h"
#include "RowsFormat.h"

namespace frekvia {

class TCounter {
 public:
  explicit TCounter(ICounterNotify& notify) : notify_(notify) {}

  TCounterData& Data() { return data_; }
  const TCounterData& Data() const { return data_; }

  // Every operation that reports a size or count text takes the thousands
  // separator (Windows-1252 bytes) to group its digits with.

  // Counts the bytes of the file, then refreshes the rows. File names are the
  // system's byte strings; they appear as they are in error messages.
  // Stopped or failed, it leaves Counts and FileSize as they were and
  // refreshes nothing.
  TPassOutcome CountFile(const TEndpoint& source, const TViewOptions& view,
                         std::string_view thousandsSeparator, const TPassOptions& options = {});
  TPassOutcome CountFile(const std::string& fileName, const TViewOptions& view,
                         std::string_view thousandsSeparator, const TPassOptions& options = {}) {
    return CountFile(TEndpoint{fileName}, view, thousandsSeparator, options);
  }
  // Recomputes Order and produces all 256 rows.
  void ShowDistribution(const TViewOptions& view, std::string_view thousandsSeparator);

  // Parses text (Windows-1252) as the new entry for byte b; an invalid text
  // beeps and stores 0. Returns the text the entry field shows afterwards.
  std::string CommitEntry(std::uint8_t b, std::string_view text);
  // The same for a typed text; a character outside Windows-1252 makes it invalid.
  std::string CommitTypedEntry(std::uint8_t b, std::u32string_view typed);
  // The byte that the last refresh put into a row. Before the first refresh
  // the rows stand for Order as it starts, shown sorted, as the Sorted check
  // box starts checked.
  std::uint8_t ByteOfRow(int row) const;
  // The rows as the last refresh showed them, in a format for other
  // programs; empty before the first refresh. A count that failed or stopped
  // since then does not change them, as it does not change the rows.
  std::string ShownRowsText(TRowsFormat format) const;
  bool RowsShown() const { return shown_.has_value(); }

  // What the last completed count found beyond the counts; nullptr before one.
  const TByteStatistics* LastStatistics() const { return statistics_ ? &*statistics_ : nullptr; }
  const TEntropyProfile* LastProfile() const { return profile_ ? &*profile_ : nullptr; }

  // Reads a 256-byte table file into Translation, then refreshes the rows. A
  // shorter file is a read error that leaves the table as it was.
  void LoadTable(const std::string& fileName, const TViewOptions& view,
                 std::string_view thousandsSeparator);
  void SaveTable(const std::string& fileName) const;

  // Writes a copy of sourceName through Translation to destName. The rows are
  // not touched. Stopped or failed, it leaves destName and FileSize as they
  // were.
  TPassOutcome TranslateFile(const TEndpoint& source, const TEndpoint& dest,
                             std::string_view thousandsSeparator, const TPassOptions& options = {});
  TPassOutcome TranslateFile(const std::string& sourceName, const std::string& destName,
                             std::string_view thousandsSeparator,
                             const TPassOptions& options = {}) {
    return TranslateFile(TEndpoint{sourceName}, TEndpoint{destName}, thousandsSeparator, options);
  }

 private:
  // An empty value is an invalid entry: it beeps and stores 0.
  std::string StoreEntry(std::uint8_t b, std::optional<std::uint8_t> value);

  // What the last refresh showed the rows of.
  struct TShownRows {
    TCounts Counts;
    std::int64_t FileSize;
    TViewOptions View;
  };

  TCounterData data_;
  ICounterNotify& notify_;
  std::optional<TShownRows> shown_;
  // Set by every completed count. Its own pass does not compute them yet: a
  // count knows only the size, and every other figure stays undefined.
  std::optional<TByteStatistics> statistics_;
  std::optional<TEntropyProfile> profile_;
};

}  // namespace frekvia
