// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Other programs run by the tests as independent references (ent, xmllint,
// bash), through the shell.
#pragma once

#include <ostream>
#include <string>

namespace frekvia::support {

struct TCommandOutput {
  std::string Text;  // standard output
  int Status = -1;   // as wait() gives it; -1 when the command could not start
  bool operator==(const TCommandOutput&) const = default;
};

// gtest shows an output this way where a check fails.
inline void PrintTo(const TCommandOutput& output, std::ostream* out) {
  *out << "status " << output.Status << ": " << output.Text;
}

// Runs command with sh -c and waits for it.
TCommandOutput RunCommand(const std::string& command);

}  // namespace frekvia::support
