// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs arbitrary bytes through everything that parses version information,
// the shipped code itself: the bytes as a file in which the PE and ELF
// locators find a block, and as a bare block, each queried as ReadVersionInfo
// queries it. Shared by the fuzzer and the regression test of the inputs it
// found.
#pragma once

#include <cstdint>
#include <span>

namespace frekvia::fixtures {

void ProbeVersionParsing(std::span<const std::uint8_t> bytes);

}  // namespace frekvia::fixtures
