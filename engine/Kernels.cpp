#include "Kernels.h"

namespace frekvia {

void CountBlock(const std::uint8_t* buffer, std::size_t n, TCounts& counts) {
  for (std::size_t i = 0; i < n; ++i) ++counts[buffer[i]];
}

void TranslateBlock(std::uint8_t* buffer, std::size_t n, const TByteTable& table) {
  for (std::size_t i = 0; i < n; ++i) buffer[i] = table[buffer[i]];
}

}  // namespace frekvia
