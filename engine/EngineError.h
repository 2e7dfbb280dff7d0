// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Every failure of an engine operation is thrown as EEngineError; its message
// is the text the user sees. The fixed texts are UTF-8. A file name goes into
// the message as the very bytes the operation was given and handed to the
// system, never re-encoded here: the engine does not know how the system's
// names are to be read. Decoding the message for display is the windows' job,
// done in one place (ErrorMessageText in forms/ErrorDisplay.h).
#pragma once

#include <stdexcept>
#include <string>

namespace frekvia {

class EEngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowCannotOpen(const std::string& fileName);
[[noreturn]] void ThrowCannotCreate(const std::string& fileName);
[[noreturn]] void ThrowStreamRead();
[[noreturn]] void ThrowStreamWrite();

}  // namespace frekvia
