// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandOutput.h"

#include <cstdio>

namespace frekvia::support {

TCommandOutput RunCommand(const std::string& command) {
  TCommandOutput output;
  std::FILE* pipe = popen(command.c_str(), "r");
  // When popen cannot start the shell, the output keeps its defaults: empty text and status -1.
  if (!pipe) return output;
  char buffer[4096];
  // Appends exactly the count each read returns, so zero bytes in the output survive; the loop
  // ends at end of stream or on a read error.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.Text.append(buffer, got);
  }
  output.Status = pclose(pipe);
  return output;
}

}  // namespace frekvia::support
