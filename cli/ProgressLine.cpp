// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgressLine.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "RowTexts.h"

namespace frekvia {
namespace {

// After the first draw, Update redraws at most once in this interval.
constexpr auto RedrawInterval = std::chrono::milliseconds(250);

std::string Grouped(std::int64_t n) {
  return CountText(n, ",");
}

// A dumb terminal knows no escape sequences: a shorter line is padded with
// spaces over the longer one before it.
bool TerminalIsDumb() {
  const char* term = std::getenv("TERM");
  return term && std::string_view(term) == "dumb";
}

}  // namespace

// terminal_ is true only when standard error is a terminal; start_ is the zero point of the rate.
TProgressLine::TProgressLine()
    : terminal_(isatty(STDERR_FILENO) == 1),
      plain_(TerminalIsDumb()),
      start_(std::chrono::steady_clock::now()) {}

std::string TProgressLine::Erased() const {
  if (!plain_) return "\r\033[K";
  // On a dumb terminal: a carriage return, one space over each character drawn last time, then
  // another return. A 20-character line gives 22 bytes.
  std::string blank(shownLength_ + 2, ' ');
  blank.front() = blank.back() = '\r';
  return blank;
}

void TProgressLine::Update(std::int64_t done, std::int64_t total) {
  // With an unknown total, done stands in for it, so on a pipe the line first appears once 64 MiB
  // have passed.
  if (!terminal_ || (total >= 0 ? total : done) < MinSize) return;
  const auto now = std::chrono::steady_clock::now();
  if (shown_ && now - drawn_ < RedrawInterval) return;
  drawn_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // Whole megabytes (10^6 bytes) a second since construction.
  const std::int64_t rate =
      seconds > 0 ? static_cast<std::int64_t>(static_cast<double>(done) / seconds / 1e6) : 0;
  std::string line;
  // A total of 0 takes the else branch, so there is no division by zero.
  if (total > 0) {
    line = std::to_string(done * 100 / total) + " %  " + Grouped(done) + " of " + Grouped(total) +
           " bytes";
  } else {
    line = Grouped(done) + " bytes";
  }
  line += "  " + Grouped(rate) + " MB/s";
  const std::string drawn = Erased() + line;
  // Only the text's length, without the erasing prefix, is what the next plain erase has to cover.
  shownLength_ = line.size();
  std::fputs(drawn.c_str(), stderr);
  std::fflush(stderr);
  shown_ = true;
}

void TProgressLine::Clear() {
  // Does nothing when no line is shown, so the destructor and the explicit calls can both run.
  if (!shown_) return;
  std::fputs(Erased().c_str(), stderr);
  std::fflush(stderr);
  shown_ = false;
}

}  // namespace frekvia
