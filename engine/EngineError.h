// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Every failure of an engine operation is thrown as EEngineError; its message
// is the text the user sees, and its reason says why: the errno of the call
// that failed, or a text of ours where the system gave none. The fixed texts
// are UTF-8. A file name goes into the message and the reason as the very
// bytes the operation was given and handed to the system, never re-encoded
// here: the engine does not know how the system's names are to be read.
// Decoding the message for display is the front end's job, done in one place
// (ErrorMessageText in forms/ErrorDisplay.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace frekvia {

// Which of the program's failures an error is.
enum class TErrorKind { CannotOpen, CannotCreate, StreamRead, StreamWrite, Other };

class EEngineError : public std::runtime_error {
 public:
  explicit EEngineError(const std::string& message, TErrorKind kind = TErrorKind::Other,
                        int systemError = 0, std::string reason = {}, std::string fileName = {})
      : std::runtime_error(message),
        kind_(kind),
        systemError_(systemError),
        reason_(std::move(reason)),
        fileName_(std::move(fileName)) {}

  TErrorKind Kind() const { return kind_; }
  // The errno of the call that failed; 0 when the system gave no reason
  // (a file that is no regular file, one that shrank while it was read).
  int SystemError() const { return systemError_; }
  // Our own reason where the system gave none; empty otherwise.
  const std::string& Reason() const { return reason_; }
  // The name the message or the reason holds; empty when they hold none.
  const std::string& FileName() const { return fileName_; }

 private:
  TErrorKind kind_;
  int systemError_;
  std::string reason_;
  std::string fileName_;
};

// The messages the functions below throw, for a front end or a test that
// needs the text without the failure.
std::string CannotOpenMessage(const std::string& fileName);
std::string CannotCreateMessage(const std::string& fileName);
std::string StreamReadMessage();
std::string StreamWriteMessage();

// Reasons of our own that a front end adds to or a test compares with.
inline constexpr const char* NotRegularFileReason = "not a regular file";
inline constexpr const char* SourceFileReason = "it is the source file";
// A file that ended before the size it had when it was opened: it shrank.
std::string EndedEarlyReason(const std::string& fileName, std::int64_t got, std::int64_t size);
// A file that has fewer bytes than are read from it, such as a short table.
std::string TooShortReason(const std::string& fileName, std::int64_t size, std::int64_t wanted);

[[noreturn]] void ThrowCannotOpen(const std::string& fileName, int systemError = 0);
[[noreturn]] void ThrowCannotOpen(const std::string& fileName, const std::string& reason);
[[noreturn]] void ThrowCannotCreate(const std::string& fileName, int systemError = 0);
[[noreturn]] void ThrowCannotCreate(const std::string& fileName, const std::string& reason);
[[noreturn]] void ThrowStreamRead(int systemError = 0);
// A read of fileName that failed for the reason given, which names the file.
[[noreturn]] void ThrowStreamRead(const std::string& fileName, const std::string& reason);
[[noreturn]] void ThrowStreamWrite(int systemError = 0);

}  // namespace frekvia
