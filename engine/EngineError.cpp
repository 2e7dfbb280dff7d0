// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EngineError.h"

namespace frekvia {

void ThrowCannotOpen(const std::string& fileName, int systemError) {
  throw EEngineError("Datei " + fileName + " kann nicht geöffnet werden", TErrorKind::CannotOpen,
                     systemError);
}

void ThrowCannotCreate(const std::string& fileName, int systemError) {
  throw EEngineError("Datei " + fileName + " kann nicht erstellt werden", TErrorKind::CannotCreate,
                     systemError);
}

void ThrowStreamRead(int systemError) {
  throw EEngineError("Stream-Read-Fehler", TErrorKind::StreamRead, systemError);
}

void ThrowStreamWrite(int systemError) {
  throw EEngineError("Stream-Write-Fehler", TErrorKind::StreamWrite, systemError);
}

}  // namespace frekvia
