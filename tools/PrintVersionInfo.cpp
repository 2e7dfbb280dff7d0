// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the eight version values that the About box shows, as read from a
// given executable, so that an installed or packaged copy can be checked for
// its version resource. Output is UTF-8, one "Name=value" line each.
#include <cstdio>
#include <string>

#include "Cp1252.h"
#include "FilesTool.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s EXECUTABLE\n", argv[0]);
    return 2;
  }
  const frekvia::TVersionInfo info = frekvia::ReadVersionInfo(argv[1]);
  if (!info.Found) {
    std::fprintf(stderr, "%s: no version information in %s\n", argv[0], argv[1]);
    return 1;
  }
  for (std::size_t i = 0; i < info.Values.size(); ++i) {
    const std::string name(frekvia::VersionValueNames[i]);
    std::printf("%s=%s\n", name.c_str(), frekvia::Cp1252ToUtf8(info.Values[i]).c_str());
  }
  return 0;
}
