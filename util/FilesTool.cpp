// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FilesTool.h"

#include <cstdint>
#include <optional>

#include "VersionFile.h"
#include "VersionLayout.h"

namespace frekvia {
namespace {

// The translation value holds the language and then the code page, each as 16-bit little-endian.
// For example, the bytes 09 04 E4 04 give language 0x0409 and code page 0x04E4.
std::string StringTablePath(const std::uint8_t* translation) {
  const auto language = static_cast<std::uint16_t>(translation[0] | translation[1] << 8);
  const auto codePage = static_cast<std::uint16_t>(translation[2] | translation[3] << 8);
  return "\\StringFileInfo\\" + StringTableKeyText(language, codePage);
}

}  // namespace

bool ReadVersionInfo(const std::string& fileName, std::string& companyName,
                     std::string& fileDescription, std::string& fileVersion,
                     std::string& internalName, std::string& legalCopyright,
                     std::string& originalFilename, std::string& productName,
                     std::string& productVersion) {
  // A size of zero is taken to mean the file has no version block, and no copy is attempted.
  const std::size_t size = VersionBlockSize(fileName);
  if (size == 0) return false;
  std::optional<TVersionBlock> block = CopyVersionBlock(fileName, size);
  if (!block) return false;
  // The pointers must follow the order of VersionValueNames, because ReadVersionValues writes
  // output i for name i.
  ReadVersionValues(*block, {&companyName, &fileDescription, &fileVersion, &internalName,
                             &legalCopyright, &originalFilename, &productName, &productVersion});
  return true;
}

TVersionInfo ReadVersionInfo(const std::string& fileName) {
  TVersionInfo info;
  auto& v = info.Values;
  // The indexes 0 to 7 follow VersionValueNames, which is what lets operator[] find a value by its
  // name.
  info.Found = ReadVersionInfo(fileName, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  return info;
}

void ReadVersionValues(TVersionBlock& block, const TVersionValueOutputs& outputs) {
  const std::optional<TVersionValue> translation = block.Query("\\VarFileInfo\\Translation");
  // At least one language and code page pair of 4 bytes is needed. Only the first pair is used,
  // even when the value lists more.
  if (!translation || translation->Length < 4) return;
  const std::string table = StringTablePath(static_cast<const std::uint8_t*>(translation->Data));
  // A name missing from the table leaves its output exactly as the caller passed it.
  for (std::size_t i = 0; i < VersionValueNames.size(); ++i) {
    const std::string path = table + "\\" + std::string(VersionValueNames[i]);
    if (const std::optional<TVersionValue> value = block.Query(path)) {
      // Length is the stated length of the value and can include the terminating zero.
      // VersionBytesToString drops zeros, so that zero does not reach the text.
      VersionBytesToString(value->Data, static_cast<int>(value->Length), *outputs[i]);
    }
  }
}

// Zero bytes are skipped rather than ending the text. For example, "ab\0c" with a count of 4
// becomes "abc".
void VersionBytesToString(const void* bytes, int count, std::string& text) {
  const auto* chars = static_cast<const char*>(bytes);
  text.clear();
  for (int i = 0; i < count; ++i) {
    if (chars[i] != 0) text += chars[i];
  }
}

}  // namespace frekvia
