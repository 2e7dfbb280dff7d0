// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Distribution.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "RowTexts.h"

namespace frekvia {
namespace {

// The bar of count in a file of fileSize bytes, in share units: its share of
// the file, or of the file's logarithm. An empty file has no shares: every
// bar is empty.
int BarUnits(std::int64_t count, std::int64_t fileSize, bool logarithmic) {
  if (fileSize <= 0) return 0;
  if (logarithmic) {
    return RoundHalfToEven(std::log1p(static_cast<double>(count)) * ShareScale /
                           std::log1p(static_cast<double>(fileSize)));
  }
  return RoundHalfToEven(static_cast<double>(count) * ShareScale / static_cast<double>(fileSize));
}

}  // namespace

int RoundHalfToEven(double quotient) {
  return static_cast<int>(std::nearbyint(quotient));
}

void SortByCount(const TCounts& counts, TByteTable& order, int l, int r) {
  while (l < r) {
    const std::int64_t pivot = counts[order[(l + r) / 2]];
    int i = l;
    int j = r;
    do {
      while (counts[order[i]] < pivot) ++i;
      while (counts[order[j]] > pivot) --j;
      if (j >= i) {
        std::swap(order[i], order[j]);
        ++i;
        --j;
      }
    } while (j >= i);
    // The smaller part first, as recursion; the larger one continues the loop.
    // Both orders of the two disjoint calls give the same result.
    if (j - l < r - i) {
      SortByCount(counts, order, l, j);
      l = i;
    } else {
      SortByCount(counts, order, i, r);
      r = j;
    }
  }
}

TByteTable DisplayOrder(const TCounts& counts, bool sorted) {
  TByteTable order;
  std::iota(order.begin(), order.end(), 0);
  if (sorted) SortByCount(counts, order, 0, 255);
  return order;
}

void ShowDistribution(TCounterData& data, const TViewOptions& view,
                      std::string_view thousandsSeparator, ICounterNotify& notify) {
  std::int64_t max = 0;
  for (std::int64_t count : data.Counts) {
    if (count > max) max = count;
  }
  const int barMax = view.Relative && data.FileSize > 0
                         ? BarUnits(max, data.FileSize, view.Logarithmic)
                         : ShareScale;
  data.Order = DisplayOrder(data.Counts, view.Sorted);

  TRow row;
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t b = data.Order[i];
    row.ByteLabel = ByteLabelText(b);
    row.BarMax = barMax;
    row.BarPosition = BarUnits(data.Counts[b], data.FileSize, view.Logarithmic);
    row.CountText = CountText(data.Counts[b], thousandsSeparator);
    row.EntryText = TranslationText(data.Translation[b]);
    notify.RowProduced(RowOfPosition(i, view.Sorted), row);
  }
}

}  // namespace frekvia
