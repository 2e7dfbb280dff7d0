// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EngineError.h"

namespace frekvia {

// The fixed texts are German; the file name is inserted as the bytes given.
std::string CannotOpenMessage(const std::string& fileName) {
  return "Datei " + fileName + " kann nicht geöffnet werden";
}

std::string CannotCreateMessage(const std::string& fileName) {
  return "Datei " + fileName + " kann nicht erstellt werden";
}

std::string StreamReadMessage() {
  return "Stream-Read-Fehler";
}

std::string StreamWriteMessage() {
  return "Stream-Write-Fehler";
}

// For example, ("a", 100, 200) gives "a ended after 100 of its 200 bytes".
std::string EndedEarlyReason(const std::string& fileName, std::int64_t got, std::int64_t size) {
  return fileName + " ended after " + std::to_string(got) + " of its " + std::to_string(size) +
         " bytes";
}

std::string TooShortReason(const std::string& fileName, std::int64_t size, std::int64_t wanted) {
  return fileName + " has " + std::to_string(size) + " of its " + std::to_string(wanted) + " bytes";
}

// With an errno and no reason of our own; the file name also goes into FileName().
void ThrowCannotOpen(const std::string& fileName, int systemError) {
  throw EEngineError(CannotOpenMessage(fileName), TErrorKind::CannotOpen, systemError, {},
                     fileName);
}

// With a reason text, SystemError is 0.
void ThrowCannotOpen(const std::string& fileName, const std::string& reason) {
  throw EEngineError(CannotOpenMessage(fileName), TErrorKind::CannotOpen, 0, reason, fileName);
}

void ThrowCannotCreate(const std::string& fileName, int systemError) {
  throw EEngineError(CannotCreateMessage(fileName), TErrorKind::CannotCreate, systemError, {},
                     fileName);
}

void ThrowCannotCreate(const std::string& fileName, const std::string& reason) {
  throw EEngineError(CannotCreateMessage(fileName), TErrorKind::CannotCreate, 0, reason, fileName);
}

// No file name is involved, so FileName() and Reason() stay empty.
void ThrowStreamRead(int systemError) {
  throw EEngineError(StreamReadMessage(), TErrorKind::StreamRead, systemError);
}

// The message stays the generic read text; the reason carries the file name.
void ThrowStreamRead(const std::string& fileName, const std::string& reason) {
  throw EEngineError(StreamReadMessage(), TErrorKind::StreamRead, 0, reason, fileName);
}

// Like a stream read error: only the errno, with no reason and no file name.
void ThrowStreamWrite(int systemError) {
  throw EEngineError(StreamWriteMessage(), TErrorKind::StreamWrite, systemError);
}

}  // namespace frekvia
