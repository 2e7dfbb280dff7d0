// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The message an engine operation fails with, for comparing with the texts
// the user is shown.
#pragma once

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

}  // namespace frekvia::support
