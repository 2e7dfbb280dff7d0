#include "FilesTool.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "VersionFile.h"

namespace frekvia {
namespace {

// Language and code page, each as four upper-case hexadecimal digits.
std::string StringTablePath(const std::uint8_t* translation) {
  const unsigned language = translation[0] | translation[1] << 8;
  const unsigned codePage = translation[2] | translation[3] << 8;
  char key[9];
  std::snprintf(key, sizeof key, "%04X%04X", language, codePage);
  return std::string("\\StringFileInfo\\") + key;
}

}  // namespace

bool ReadVersionInfo(const std::string& FileName, std::string& CompanyName,
                     std::string& FileDescription, std::string& FileVersion,
                     std::string& InternalName, std::string& LegalCopyright,
                     std::string& OriginalFilename, std::string& ProductName,
                     std::string& ProductVersion) {
  const std::size_t size = VersionBlockSize(FileName);
  if (size == 0) return false;
  std::optional<VersionBlock> block = CopyVersionBlock(FileName, size);
  if (!block) return false;

  const std::optional<VersionValue> translation = block->Query("\\VarFileInfo\\Translation");
  if (!translation || translation->length < 4) return true;
  const std::string table = StringTablePath(static_cast<const std::uint8_t*>(translation->data));
  const std::array<std::pair<const char*, std::string*>, 8> values = {{
      {"\\CompanyName", &CompanyName},
      {"\\FileDescription", &FileDescription},
      {"\\FileVersion", &FileVersion},
      {"\\InternalName", &InternalName},
      {"\\LegalCopyright", &LegalCopyright},
      {"\\OriginalFilename", &OriginalFilename},
      {"\\ProductName", &ProductName},
      {"\\ProductVersion", &ProductVersion},
  }};
  for (const auto& [name, output] : values) {
    if (const std::optional<VersionValue> value = block->Query(table + name)) {
      VersionBytesToString(value->data, static_cast<int>(value->length), *output);
    }
  }
  return true;
}

void VersionBytesToString(const void* Bytes, int Count, std::string& Text) {
  const auto* bytes = static_cast<const char*>(Bytes);
  Text.clear();
  for (int i = 0; i < Count; ++i) {
    if (bytes[i] != 0) Text += bytes[i];
  }
}

}  // namespace frekvia
