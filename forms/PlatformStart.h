// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The start of Qt's platform, which Qt ends with an abort when it cannot open
// it (a stale DISPLAY, a dead Wayland socket, an unknown -platform). Here that
// ends the program with one line saying where and why, and exit status 1.
#pragma once

#include <string>
#include <vector>

namespace frekvia {

// Held while the QApplication and the first windows are created: Qt's
// messages meanwhile are kept back, to be the reason of the line if the
// platform fails, and are given to Qt's handler as usual once they are there.
class TPlatformStart {
 public:
  // arguments: Qt's options, the program's name first.
  explicit TPlatformStart(const std::vector<std::string>& arguments);
  ~TPlatformStart();
  TPlatformStart(const TPlatformStart&) = delete;
  TPlatformStart& operator=(const TPlatformStart&) = delete;
};

}  // namespace frekvia
