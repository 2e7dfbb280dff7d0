// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The progress of a long command on a terminal's standard error: one line
// with per cent, bytes and rate, redrawn a few times a second, cleared at
// the end. Nothing when standard error is no terminal or the input is small.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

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
  // What takes the line away before it is drawn anew or at the end.
  std::string Erased() const;

  bool terminal_;
  bool plain_;  // no escape sequences
  bool shown_ = false;
  std::size_t shownLength_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point drawn_;
};

}  // namespace frekvia
