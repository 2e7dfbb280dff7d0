// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The version block of a file on disk, in place of the Windows calls
// GetFileVersionInfoSize and GetFileVersionInfo: first the size, then a copy.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "ByteSource.h"
#include "VersionBlock.h"

namespace frekvia {

// The size of the file's version block; 0 when it has none or cannot be read.
std::size_t VersionBlockSize(const std::string& fileName);

// A copy of at most size bytes of the file's version block; none when the
// file has no block (any more) or cannot be read.
std::optional<TVersionBlock> CopyVersionBlock(const std::string& fileName, std::size_t size);

// The same for a file's bytes from any source.
std::optional<TVersionBlock> CopyVersionBlock(const TByteSource& file, std::size_t size);

}  // namespace frekvia
