// Which byte goes into which row, and how long each row's bar is.
#pragma once

#include <cstdint>

#include "CounterData.h"

namespace frekvia {

// Round to nearest, ties to even, of a quotient formed in double.
int RoundShare(double quotient);

// Sorts order[l..r] ascending by counts[order[i]] with Hoare partitioning
// around the middle element's count. Not stable: the tie order of the rows
// is defined by exactly these steps.
void SortByCount(const TCounts& counts, TByteTable& order, int l, int r);

// Rewrites data.Order and produces all 256 rows through notify.
void ShowDistribution(TCounterData& data, const TViewOptions& view, ICounterNotify& notify);

}  // namespace frekvia
