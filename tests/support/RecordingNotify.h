// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Notifiers that record what the engine reports, for the tests to look at afterwards.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "CounterNotify.h"

namespace frekvia::support {

class TRecordingNotify : public ICounterNotify {
 public:
  void SizeTextChanged(const std::string& text) override { SizeTexts.push_back(text); }
  void ProgressChanged(int percent) override { Progress.push_back(percent); }
  void RowProduced(int row, const TRow& content) override {
    RowOrder.push_back(row);
    Rows[row] = content;
  }
  void Beep() override { ++Beeps; }

  std::vector<std::string> SizeTexts;
  std::vector<int> Progress;
  std::vector<int> RowOrder;
  std::array<TRow, 256> Rows;
  int Beeps = 0;
};

// Runs an action at a chosen progress report, e.g. to change the file under the reader.
class THookedNotify : public TRecordingNotify {
 public:
  void SizeTextChanged(const std::string& text) override {
    TRecordingNotify::SizeTextChanged(text);
    if (OnSizeText) OnSizeText();
  }
  void ProgressChanged(int percent) override {
    TRecordingNotify::ProgressChanged(percent);
    if (OnProgress) OnProgress(Progress.size());
  }
  // Before the first block is read.
  std::function<void()> OnSizeText;
  std::function<void(std::size_t)> OnProgress;
};

}  // namespace frekvia::support
