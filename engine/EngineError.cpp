// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EngineError.h"

namespace frekvia {

void ThrowCannotOpen(const std::string& fileName) {
  throw EEngineError("Datei " + fileName + " kann nicht geöffnet werden");
}

void ThrowCannotCreate(const std::string& fileName) {
  throw EEngineError("Datei " + fileName + " kann nicht erstellt werden");
}

void ThrowStreamRead() {
  throw EEngineError("Stream-Read-Fehler");
}

void ThrowStreamWrite() {
  throw EEngineError("Stream-Write-Fehler");
}

}  // namespace frekvia
