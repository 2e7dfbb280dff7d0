// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the standard string values of a file's version resource.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "VersionBlock.h"

namespace frekvia {

// The eight standard string values, in the order in which they are read and
// returned.
inline constexpr std::array<std::string_view, 8> VersionValueNames = {
    "CompanyName",    "FileDescription",  "FileVersion", "InternalName",
    "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion"};

// True when the file has a version block that could be loaded. Each output is
// assigned only when its value is found; the others keep what the caller put
// there. Values are Windows-1252 text.
bool ReadVersionInfo(const std::string& fileName, std::string& companyName,
                     std::string& fileDescription, std::string& fileVersion,
                     std::string& internalName, std::string& legalCopyright,
                     std::string& originalFilename, std::string& productName,
                     std::string& productVersion);

// One output for each of VersionValueNames, in that order.
using TVersionValueOutputs = std::array<std::string*, VersionValueNames.size()>;

// ReadVersionInfo's queries on a block already loaded: the values of the
// string table that the block's first translation names, each assigned only
// when found.
void ReadVersionValues(TVersionBlock& block, const TVersionValueOutputs& outputs);

// Sets text to the first count bytes as characters, zero bytes left out.
void VersionBytesToString(const void* bytes, int count, std::string& text);

}  // namespace frekvia
