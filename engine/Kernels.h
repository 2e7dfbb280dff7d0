// The per-byte work of counting and translating one block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "CounterData.h"

namespace frekvia {

// Counts[x] += 1 for each of the first n bytes x of buffer.
void CountBlock(const std::uint8_t* buffer, std::size_t n, TCounts& counts);
// buffer[i] = table[buffer[i]] for the first n bytes, in place.
void TranslateBlock(std::uint8_t* buffer, std::size_t n, const TByteTable& table);

}  // namespace frekvia
