// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the standard string values of a file's version resource.
#pragma once

#include <array>
#include <cstddef>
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

// One of VersionValueNames, checked when compiled: a misspelt name does not
// build.
class TVersionValueName {
 public:
  consteval TVersionValueName(const char* name) : index_(IndexOf(name)) {}
  std::size_t Index() const { return index_; }

 private:
  static consteval std::size_t IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < VersionValueNames.size(); ++i) {
      if (VersionValueNames[i] == name) return i;
    }
    throw "not one of VersionValueNames";
  }

  std::size_t index_;
};

// ReadVersionInfo's result and its eight values, which start out empty, so
// that a missing value is an empty one: info["ProductName"].
struct TVersionInfo {
  bool Found = false;
  std::array<std::string, VersionValueNames.size()> Values;  // in the order of VersionValueNames

  const std::string& operator[](TVersionValueName name) const { return Values[name.Index()]; }
};

// ReadVersionInfo with eight outputs that start as empty strings.
TVersionInfo ReadVersionInfo(const std::string& fileName);

// One output for each of VersionValueNames, in that order.
using TVersionValueOutputs = std::array<std::string*, VersionValueNames.size()>;

// ReadVersionInfo's queries on a block already loaded: the values of the
// string table that the block's first translation names, each assigned only
// when found.
void ReadVersionValues(TVersionBlock& block, const TVersionValueOutputs& outputs);

// Sets text to the first count bytes as characters, zero bytes left out.
void VersionBytesToString(const void* bytes, int count, std::string& text);

}  // namespace frekvia
