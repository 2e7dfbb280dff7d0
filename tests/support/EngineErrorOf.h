// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The message an engine operation fails with, for comparing with the texts
// the user is shown.
#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "EngineError.h"

namespace frekvia::support {

// Empty when the action succeeds.
inline std::string EngineErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EEngineError& e) {
    return e.what();
  }
  return "";
}

// "message: reason", the reason ours or the system's (in English: the tests
// run in the C locale); just the message when there is no reason; empty when
// the action succeeds.
inline std::string EngineFailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EEngineError& e) {
    if (!e.Reason().empty()) return e.what() + (": " + e.Reason());
    if (e.SystemError() != 0)
      return e.what() + (": " + std::string(std::strerror(e.SystemError())));
    return e.what();
  }
  return "";
}

}  // namespace frekvia::support
