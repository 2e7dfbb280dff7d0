#include "Kernels.h"

namespace frekvia {
namespace {

bool AlwaysRuns() {
  return true;
}

void CountPlain(const std::uint8_t* buffer, std::size_t n, TCounts& counts) {
  for (std::size_t i = 0; i < n; ++i) ++counts[buffer[i]];
}

void TranslatePlain(std::uint8_t* buffer, std::size_t n, const TByteTable& table) {
  for (std::size_t i = 0; i < n; ++i) buffer[i] = table[buffer[i]];
}

constexpr TCountKernel countKernels[] = {{"plain", AlwaysRuns, CountPlain}};
constexpr TTranslateKernel translateKernels[] = {{"plain", AlwaysRuns, TranslatePlain}};

template <typename Kernel>
const Kernel& Fastest(std::span<const Kernel> kernels) {
  for (auto it = kernels.rbegin(); it != kernels.rend(); ++it) {
    if (it->Runs()) return *it;
  }
  return kernels.front();
}

}  // namespace

std::span<const TCountKernel> CountKernels() {
  return countKernels;
}
std::span<const TTranslateKernel> TranslateKernels() {
  return translateKernels;
}

void CountBlock(const std::uint8_t* buffer, std::size_t n, TCounts& counts) {
  static const auto count = Fastest(CountKernels()).Count;
  count(buffer, n, counts);
}

void TranslateBlock(std::uint8_t* buffer, std::size_t n, const TByteTable& table) {
  static const auto translate = Fastest(TranslateKernels()).Translate;
  translate(buffer, n, table);
}

}  // namespace frekvia
