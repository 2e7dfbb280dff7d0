// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PassWait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace frekvia {
namespace {

// The window is to repaint and answer its window manager this often; the
// shell's stop needs an answer within a second.
constexpr int KeepAliveMilliseconds = 50;

}  // namespace

void TPassWait::TWake::operator()() const noexcept {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t put = write(Fd, &one, sizeof one);
}

TPassWait::TPassWait(const std::stop_token& stop, std::function<void()> keepAlive)
    : stop_(stop), keepAlive_(std::move(keepAlive)) {
  if (!stop_.stop_possible()) return;
  event_ = TFileDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (event_.IsOpen()) callback_.emplace(stop_, TWake{event_.Get()});
}

bool TPassWait::ForDescriptor(int fd, short events) {
  std::array<pollfd, 2> fds{pollfd{fd, events, 0}, pollfd{event_.Get(), POLLIN, 0}};
  const nfds_t count = event_.IsOpen() ? 2 : 1;
  const int timeout = keepAlive_ ? KeepAliveMilliseconds : -1;
  for (;;) {
    if (StopRequested()) return false;
    const int ready = poll(fds.data(), count, timeout);
    if (ready < 0 && errno == EINTR) continue;
    // An error of poll itself is for the read or write that follows to report.
    if (ready < 0) return true;
    if (ready == 0) {
      KeepAlive();
      continue;
    }
    if (count == 2 && fds[1].revents != 0) return false;
    return true;
  }
}

bool TPassWait::ForTask(std::future<void>& task) {
  while (task.wait_for(std::chrono::milliseconds(KeepAliveMilliseconds)) !=
         std::future_status::ready) {
    if (StopRequested()) return false;
    KeepAlive();
  }
  return !StopRequested();
}

}  // namespace frekvia
