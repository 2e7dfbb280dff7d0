// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The translation table that `LC_ALL=C tr SET1 SET2` applies, from the two
// sets as tr takes them: ranges, backslash and octal escapes, [:class:],
// [=c=], [c*n] and [c*] (SET2 only), SET2 extended with its last byte.
#pragma once

#include <string_view>

#include "kernels/BlockTypes.h"

namespace frekvia {

// Bytes not in set1 map to themselves; of a byte that set1 holds more than
// once, the last place counts. Throws EEngineError with the reason for what
// tr refuses.
TByteTable TrTable(std::string_view set1, std::string_view set2);

}  // namespace frekvia
