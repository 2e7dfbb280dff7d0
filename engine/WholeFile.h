// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// A file written from content that is complete in memory.
#pragma once

#include <string>
#include <string_view>

namespace frekvia {

// Replaces fileName with content once all of it is written (see TReplacingFile):
// a failed write leaves the old file as it was.
void WriteWholeFile(const std::string& fileName, std::string_view content);

}  // namespace frekvia
