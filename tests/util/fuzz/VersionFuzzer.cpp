// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: any bytes, as a file to search for a version block and as
// a version block to query. Built (tests/util/fuzz/CMakeLists.txt) and run by
// run-fuzz.sh.
#include <cstddef>
#include <cstdint>

#include "VersionProbe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  frekvia::fixtures::ProbeVersionParsing({data, size});
  return 0;
}
