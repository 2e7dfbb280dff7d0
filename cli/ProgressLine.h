// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The progress of a long command on a terminal's standard error: one line
// with per cent, bytes and rate, redrawn a few times a second, cleared at
// the end. Nothing when standard error is no terminal or the input is small.
#pragma once

#include <chrono>
#include <cstdint>

namespace frekvia {

class TProgressLine {
 public:
  // Inputs smaller than this are over before a line would help.
  static constexpr std::int64_t MinSize = std::int64_t{64} << 20;

  TProgressLine();
  ~TProgressLine() { Clear(); }
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;

  // done bytes of total, or of an unknown total when it is below 0.
  void Update(std::int64_t done, std::int64_t total);
  // Takes the line away, before an error message or the command's end.
  void Clear();

 private:
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point drawn_;
};

}  // namespace frekvia
