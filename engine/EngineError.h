// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Every failure of an engine operation is thrown as EEngineError; its message
// is the text the user sees. The fixed texts are UTF-8. A file name goes into
// the message as the very bytes the operation was given and handed to the
// system, never re-encoded here: the engine does not know how the system's
// names are to be read. Decoding the message for display is the front end's job,
// done in one place (ErrorMessageText in forms/ErrorDisplay.h).
#pragma once

#include <stdexcept>
#include <string>

namespace frekvia {

// Which of the program's failures an error is.
enum class TErrorKind { CannotOpen, CannotCreate, StreamRead, StreamWrite, Other };

class EEngineError : public std::runtime_error {
 public:
  explicit EEngineError(const std::string& message, TErrorKind kind = TErrorKind::Other,
                        int systemError = 0)
      : std::runtime_error(message), kind_(kind), systemError_(systemError) {}

  TErrorKind Kind() const { return kind_; }
  // The errno of the call that failed; 0 when the system gave no reason
  // (a file that is no regular file, one that shrank while it was read).
  int SystemError() const { return systemError_; }

 private:
  TErrorKind kind_;
  int systemError_;
};

// The messages the functions below throw, for a front end or a test that
// needs the text without the failure.
std::string CannotOpenMessage(const std::string& fileName);
std::string CannotCreateMessage(const std::string& fileName);
std::string StreamReadMessage();
std::string StreamWriteMessage();

[[noreturn]] void ThrowCannotOpen(const std::string& fileName, int systemError = 0);
[[noreturn]] void ThrowCannotCreate(const std::string& fileName, int systemError = 0);
[[noreturn]] void ThrowStreamRead(int systemError = 0);
[[noreturn]] void ThrowStreamWrite(int systemError = 0);

}  // namespace frekvia
