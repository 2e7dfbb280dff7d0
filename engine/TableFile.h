// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Translation table files: the first 256 bytes of a file are the table.
#pragma once

#include <string>

#include "kernels/BlockTypes.h"

namespace frekvia {

// A shorter file is a stream read error; what follows the 256 bytes is not
// read.
TByteTable ReadTable(const std::string& fileName);

}  // namespace frekvia
