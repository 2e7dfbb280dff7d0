// Prints the eight version values that the About box shows, as read from a
// given executable, so that an installed or packaged copy can be checked for
// its version resource. Output is UTF-8, one "Name=value" line each.
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "Cp1252.h"
#include "FilesTool.h"

namespace {

// Windows-1252 maps only into the Basic Multilingual Plane: three bytes at most.
std::string Utf8FromCp1252(std::string_view text) {
  std::string utf8;
  for (const char32_t ch : frekvia::Cp1252ToUtf32(text)) {
    if (ch < 0x80) {
      utf8 += static_cast<char>(ch);
    } else if (ch < 0x800) {
      utf8 += static_cast<char>(0xC0 | ch >> 6);
      utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | ch >> 12);
      utf8 += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return utf8;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s EXECUTABLE\n", argv[0]);
    return 2;
  }
  std::string companyName, fileDescription, fileVersion, internalName, legalCopyright,
      originalFilename, productName, productVersion;
  if (!frekvia::ReadVersionInfo(argv[1], companyName, fileDescription, fileVersion, internalName,
                                legalCopyright, originalFilename, productName, productVersion)) {
    std::fprintf(stderr, "%s: no version information in %s\n", argv[0], argv[1]);
    return 1;
  }
  const std::pair<const char*, const std::string*> values[] = {
      {"CompanyName", &companyName},       {"FileDescription", &fileDescription},
      {"FileVersion", &fileVersion},       {"InternalName", &internalName},
      {"LegalCopyright", &legalCopyright}, {"OriginalFilename", &originalFilename},
      {"ProductName", &productName},       {"ProductVersion", &productVersion},
  };
  for (const auto& [name, value] : values) {
    std::printf("%s=%s\n", name, Utf8FromCp1252(*value).c_str());
  }
  return 0;
}
