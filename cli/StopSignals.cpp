// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StopSignals.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>

namespace frekvia {
namespace {

// SIGINT and SIGTERM, but not one the program was started with ignored: a
// shell ignores SIGINT for a background job, and a blocked signal is queued
// even when ignored, so watching it would let Ctrl-C stop that job.
sigset_t StopSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction action;
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
    sigaddset(&set, signal);
  }
  return set;
}

}  // namespace

TStopSignals::TStopSignals() : watched_(StopSet()) {
  const sigset_t& set = watched_;
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  signals_ = TFileDescriptor(signalfd(-1, &set, SFD_CLOEXEC));
  quit_ = TFileDescriptor(eventfd(0, EFD_CLOEXEC));
  // Without them the signals would stay blocked and pending: let them act
  // as they always did instead.
  if (!signals_.IsOpen() || !quit_.IsOpen()) {
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    return;
  }
  watcher_ = std::thread([this] { Watch(); });
}

TStopSignals::~TStopSignals() {
  if (!watcher_.joinable()) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t put = write(quit_.Get(), &one, sizeof one);
  watcher_.join();
}

void TStopSignals::Watch() {
  std::array<pollfd, 2> fds{pollfd{signals_.Get(), POLLIN, 0}, pollfd{quit_.Get(), POLLIN, 0}};
  for (;;) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    {
      const std::lock_guard lock(mutex_);
      signalfd_siginfo info;
      if (read(signals_.Get(), &info, sizeof info) != sizeof info) continue;
      received_ = static_cast<int>(info.ssi_signo);
    }
    stop_.request_stop();
    return;
  }
}

int TStopSignals::Caught() const {
  const std::lock_guard lock(mutex_);
  if (received_ != 0) return received_;
  sigset_t pending;
  if (sigpending(&pending) != 0) return 0;
  for (const int signal : {SIGINT, SIGTERM}) {
    if (sigismember(&watched_, signal) == 1 && sigismember(&pending, signal) == 1) return signal;
  }
  return 0;
}

void DieOfSignal(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  // The watcher took the signal that came; raised again while still blocked,
  // it ends the program as soon as it is unblocked.
  raise(signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  std::_Exit(128 + signal);  // not reached
}

}  // namespace frekvia
