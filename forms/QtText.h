// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' one crossing between their QStrings and the program's byte
// strings: Windows-1252 texts from the engine and the version reader, and file
// names handed to them.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace frekvia {

QString FromCp1252(std::string_view bytes);

// The name's bytes as the system takes them for opening the file; the engine
// passes them on unchanged, also into its error messages (see EngineError.h).
std::string FileName(const QString& path);

// A file name's bytes for display; bytes that are no text in the system's
// encoding show as replacement characters.
QString FileNameText(const std::string& fileName);

}  // namespace frekvia
