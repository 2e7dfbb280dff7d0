// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Which byte goes into which row, and how long each row's bar is.
#pragma once

#include <cstdint>

#include <string_view>

#include "CounterData.h"
#include "CounterNotify.h"

namespace frekvia {

// The nearest integer to a quotient formed in double; a tie goes to the even one.
int RoundHalfToEven(double quotient);

// Sorts order[l..r] ascending by counts[order[i]] with Hoare partitioning
// around the middle element's count. Not stable: the tie order of the rows
// is defined by exactly these steps.
void SortByCount(const TCounts& counts, TByteTable& order, int l, int r);

// The byte values in a refresh's display order: ascending by count when
// sorted (SortByCount over all 256, from the identity), else by value.
TByteTable DisplayOrder(const TCounts& counts, bool sorted);
// The row that shows position i of the display order, and the position a
// row shows: sorted, the most frequent byte, last in the order, is on top.
inline int RowOfPosition(int i, bool sorted) {
  return sorted ? 255 - i : i;
}

// Rewrites data.Order and produces all 256 rows through notify, their counts
// grouped by thousandsSeparator.
void ShowDistribution(TCounterData& data, const TViewOptions& view,
                      std::string_view thousandsSeparator, ICounterNotify& notify);

}  // namespace frekvia
