// Reading the standard string values of a file's version resource.
#pragma once

#include <string>

namespace frekvia {

// True when the file has a version block that could be loaded. Each output is
// assigned only when its value is found; the others keep what the caller put
// there. Values are Windows-1252 text.
bool ReadVersionInfo(const std::string& FileName, std::string& CompanyName,
                     std::string& FileDescription, std::string& FileVersion,
                     std::string& InternalName, std::string& LegalCopyright,
                     std::string& OriginalFilename, std::string& ProductName,
                     std::string& ProductVersion);

// Text := the first Count bytes as characters, zero bytes left out.
void VersionBytesToString(const void* Bytes, int Count, std::string& Text);

}  // namespace frekvia
