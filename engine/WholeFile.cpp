// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WholeFile.h"

#include <cstdint>

#include "ReplacingFile.h"

namespace frekvia {

// The old file stays in place until Commit, which comes only after WriteExact has returned.
void WriteWholeFile(const std::string& fileName, std::string_view content) {
  TReplacingFile file(fileName);
  // If the write throws, Commit is never reached and fileName keeps its old content.
  file.WriteExact(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
  file.Commit();
}

}  // namespace frekvia
