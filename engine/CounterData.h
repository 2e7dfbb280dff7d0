// The state the whole program works on, and the interface through which the
// engine reports to the window that shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace frekvia {

// Every read and write of a counted or translated file is of this size.
inline constexpr int BlockSize = 32768;
// Share units: this many units stand for the whole file (one unit = 0.01 %).
inline constexpr int ShareScale = 10000;

using TCounts = std::array<std::int64_t, 256>;
using TByteTable = std::array<std::uint8_t, 256>;

TByteTable IdentityTable();

struct TCounterData {
  TCounts Counts{};                          // occurrences of each byte value in the last file
  TByteTable Order = IdentityTable();        // byte values in display order, rewritten by a refresh
  TByteTable Translation = IdentityTable();  // replacement byte for each byte value
  std::int64_t FileSize = 0;                 // size of the last file counted or translated
};

// How a refresh lays out the rows, read from the window at the moment of the refresh.
struct TViewOptions {
  bool Sorted = true;    // most frequent byte on top
  bool Relative = true;  // bars scaled to the most frequent byte instead of the whole file
  std::string ThousandsSeparator = ",";  // Windows-1252 bytes
};

// One row of the distribution; the window applies the fields in this order.
struct TRow {
  std::string ByteLabel;  // Windows-1252 bytes
  int BarMax = 0;         // share units
  int BarPosition = 0;    // share units
  std::string CountText;
  std::string EntryText;  // Windows-1252 bytes
};

// Implemented by the main window. All calls come on the calling thread,
// synchronously, while an engine operation runs.
class ICounterNotify {
 public:
  virtual ~ICounterNotify() = default;
  virtual void SizeTextChanged(const std::string& text) = 0;
  virtual void ProgressChanged(int percent) = 0;
  virtual void RowProduced(int row, const TRow& content) = 0;
  virtual void Beep() = 0;
};

}  // namespace frekvia
