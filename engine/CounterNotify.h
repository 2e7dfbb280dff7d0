// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// What the engine reports to the front end while an operation runs.
#pragma once

#include <string>

namespace frekvia {

// One row of the distribution; the front end applies the fields in this order.
struct TRow {
  std::string ByteLabel;  // Windows-1252 bytes
  int BarMax = 0;         // share units
  int BarPosition = 0;    // share units
  std::string CountText;
  std::string EntryText;  // Windows-1252 bytes
};

// Implemented by each front end. All calls come on the calling thread,
// synchronously, while an engine operation runs.
class ICounterNotify {
 public:
  virtual ~ICounterNotify() = default;
  virtual void SizeTextChanged(const std::string& text) = 0;
  virtual void ProgressChanged(int percent) = 0;
  virtual void RowProduced(int row, const TRow& content) = 0;
  virtual void Beep() = 0;
  // While a pass waits for its input, its output or the disk: the front end
  // stays responsive, at least every 50 ms.
  virtual void Waiting() {}
};

// For a pass whose reports nobody looks at, as in the benchmarks.
class TSilentNotify : public ICounterNotify {
 public:
  void SizeTextChanged(const std::string&) override {}
  void ProgressChanged(int) override {}
  void RowProduced(int, const TRow&) override {}
  void Beep() override {}
};

}  // namespace frekvia
