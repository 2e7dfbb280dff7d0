// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TempDir.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace frekvia::support {

// mkdtemp replaces the six X's in place with a unique suffix and creates the folder, which is why
// the pattern is edited through data() and only then stored as the root.
TTempDir::TTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "frekvia-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  root_ = pattern;
}

// Every error goes to ignored, so the destructor never throws; a folder that cannot be removed
// stays behind.
TTempDir::~TTempDir() {
  std::error_code ignored;
  // Tests may leave read-only folders behind; make them removable first.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(root_, ignored);
}

// An existing file of that name is truncated and overwritten. A failed open also leaves the stream
// failed, so the flush check reports it too. Returns the full path.
std::string TTempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  const std::string path = Path(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write fixture " + path);
  return path;
}

// Each char of the text becomes one byte, unchanged.
std::string TTempDir::Write(const std::string& name, const std::string& bytes) const {
  return Write(name, Bytes(bytes));
}

// Lists only the folder's own entries, not their contents; sorting makes the result independent of
// the order the file system returns them in.
std::vector<std::string> TTempDir::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(root_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Reads in binary mode, so no bytes are translated; an empty file gives an empty vector, and a
// file that cannot be opened throws.
std::vector<std::uint8_t> ReadAll(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + fileName);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each char is converted to uint8_t, so "\xA9" becomes 0xA9 rather than a negative value.
std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

}  // namespace frekvia::support
