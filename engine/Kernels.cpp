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

const TCountKernel& ChosenCountKernel() {
  static const TCountKernel& chosen = Fastest(CountKernels());
  return chosen;
}

const TTranslateKernel& ChosenTranslateKernel() {
  static const TTranslateKernel& chosen = Fastest(TranslateKernels());
  return chosen;
}

void CountBlock(const std::uint8_t* buffer, std::size_t n, TCounts& counts) {
  ChosenCountKernel().Count(buffer, n, counts);
}

void TranslateBlock(std::uint8_t* buffer, std::size_t n, const TByteTable& table) {
  ChosenTranslateKernel().Translate(buffer, n, table);
}

}  // namespace frekvia
