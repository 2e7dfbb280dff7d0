#include "VersionProbe.h"

#include <cstdio>
#include <string>
#include <vector>

#include "FilesTool.h"
#include "VersionBlock.h"
#include "VersionLocator.h"

namespace frekvia::fixtures {
namespace {

void QueryAsReadVersionInfoDoes(std::vector<std::uint8_t> bytes) {
  VersionBlock block(std::move(bytes));
  std::string text;
  if (auto fixed = block.Query("\\")) VersionBytesToString(fixed->data, int(fixed->length), text);
  const auto translation = block.Query("\\VarFileInfo\\Translation");
  if (!translation || translation->length < 4) return;
  const auto* pair = static_cast<const std::uint8_t*>(translation->data);
  char key[9];
  std::snprintf(key, sizeof key, "%02X%02X%02X%02X", pair[1], pair[0], pair[3], pair[2]);
  for (const char* name : {"CompanyName", "FileDescription", "FileVersion", "InternalName",
                           "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion"}) {
    const std::string path = std::string("\\StringFileInfo\\") + key + "\\" + name;
    if (auto value = block.Query(path)) VersionBytesToString(value->data, int(value->length), text);
  }
}

}  // namespace

void ProbeVersionParsing(std::span<const std::uint8_t> bytes) {
  const MemorySource source(bytes);
  if (const auto located = LocateVersionBlock(source)) {
    if (auto block = source.Read(located->offset, located->size)) {
      QueryAsReadVersionInfoDoes(std::move(*block));
    }
  }
  QueryAsReadVersionInfoDoes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace frekvia::fixtures
