// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// What a translation table does, as rows for a reader or another program.
#pragma once

#include <string>
#include <string_view>

#include "RowsFormat.h"
#include "kernels/BlockTypes.h"

namespace frekvia {

// One row per byte that the table changes, or per byte value when all is
// set, in byte order: the byte's value, two hexadecimal digits and name as
// the rows of a count give them, then the same of the byte it becomes. TSV
// and CSV have a header line; JSON is one object with tableName. A table that
// changes no byte is, in TSV and CSV, the one line NoChangesText.
std::string TableChangesText(TRowsFormat format, const TByteTable& table, bool all,
                             std::string_view tableName);

inline constexpr char NoChangesText[] = "The table changes no byte.\n";

}  // namespace frekvia
