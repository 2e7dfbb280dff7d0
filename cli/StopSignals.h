// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// SIGINT and SIGTERM during a command: the command stops between two blocks,
// cleans up, and the program then ends by that signal, as the GNU tools do,
// so that the shell sees 130 or 143.
#pragma once

#include <csignal>
#include <mutex>
#include <stop_token>
#include <thread>

#include "FileDescriptor.h"

namespace frekvia {

class TStopSignals {
 public:
  // Blocks both signals (but one that is ignored), so it has to come before any other thread is
  // started, and watches for them on a thread of its own: a stop request is
  // no thing to do in a signal handler.
  TStopSignals();
  // Stops watching; the signals stay blocked until DieOfSignal.
  ~TStopSignals();
  TStopSignals(const TStopSignals&) = delete;
  TStopSignals& operator=(const TStopSignals&) = delete;

  std::stop_token Token() const { return stop_.get_token(); }
  // The signal that has come so far, 0 for none; also one that is still on
  // its way to the watcher, which Token() does not show yet.
  int Caught() const;

 private:
  void Watch();

  sigset_t watched_;  // the stop signals the program was not started ignoring
  std::stop_source stop_;
  mutable std::mutex mutex_;  // a signal is either pending or received, never neither
  int received_ = 0;
  TFileDescriptor signals_;  // signalfd
  TFileDescriptor quit_;     // eventfd that ends the watch
  std::thread watcher_;
};

// Ends the program by signal with its default action (no core dump for
// SIGINT and SIGTERM).
[[noreturn]] void DieOfSignal(int signal);

}  // namespace frekvia
