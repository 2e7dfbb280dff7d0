// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EngineError.h"

namespace frekvia {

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

void ThrowCannotOpen(const std::string& fileName, int systemError) {
  throw EEngineError(CannotOpenMessage(fileName), TErrorKind::CannotOpen, systemError);
}

void ThrowCannotCreate(const std::string& fileName, int systemError) {
  throw EEngineError(CannotCreateMessage(fileName), TErrorKind::CannotCreate, systemError);
}

void ThrowStreamRead(int systemError) {
  throw EEngineError(StreamReadMessage(), TErrorKind::StreamRead, systemError);
}

void ThrowStreamWrite(int systemError) {
  throw EEngineError(StreamWriteMessage(), TErrorKind::StreamWrite, systemError);
}

}  // namespace frekvia
