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

// Rewrites data.Order and produces all 256 rows through notify, their counts
// grouped by thousandsSeparator.
void ShowDistribution(TCounterData& data, const TViewOptions& view,
                      std::string_view thousandsSeparator, ICounterNotify& notify);

}  // namespace frekvia
