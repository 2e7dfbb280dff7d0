// Runs arbitrary bytes through everything that parses version information:
// the PE and ELF locators and, both on the located block and on the bytes
// taken as a block themselves, the queries ReadVersionInfo makes. Shared by
// the fuzzer and the regression test of the inputs it found.
#pragma once

#include <cstdint>
#include <span>

namespace frekvia::fixtures {

void ProbeVersionParsing(std::span<const std::uint8_t> bytes);

}  // namespace frekvia::fixtures
