// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The waits of a pass: on a pipe or terminal that has nothing to give or
// take yet, and on the flush to the disk. A stop request ends each of them,
// and the front end is kept alive while they last.
#pragma once

#include <functional>
#include <future>
#include <optional>
#include <stop_token>

#include "FileDescriptor.h"

namespace frekvia {

class TPassWait {
 public:
  // keepAlive, when set, is called at least every KeepAliveInterval while a
  // wait lasts, on the waiting thread.
  TPassWait(const std::stop_token& stop, std::function<void()> keepAlive);
  TPassWait(const TPassWait&) = delete;
  TPassWait& operator=(const TPassWait&) = delete;

  bool StopRequested() const { return stop_.stop_requested(); }
  // Waits until fd is ready for events (POLLIN, POLLOUT); false once a stop
  // has been requested.
  bool ForDescriptor(int fd, short events);
  // Waits until the task has ended; false once a stop has been requested
  // first, the task then going on without anyone waiting for it.
  bool ForTask(std::future<void>& task);
  void KeepAlive() const {
    if (keepAlive_) keepAlive_();
  }

 private:
  struct TWake {
    int Fd;
    void operator()() const noexcept;
  };
  std::stop_token stop_;
  std::function<void()> keepAlive_;
  TFileDescriptor event_;  // readable once a stop has been requested
  std::optional<std::stop_callback<TWake>> callback_;
};

}  // namespace frekvia
