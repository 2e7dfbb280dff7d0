// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// A fresh folder for one test, and the bytes of the files written into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frekvia::support {

// Created empty, removed with everything in it at the end of the test.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  std::string Write(const std::string& name, const std::string& bytes) const;
  // Names of everything in the folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::filesystem::path root_;
};

std::vector<std::uint8_t> ReadAll(const std::string& fileName);
std::vector<std::uint8_t> Bytes(const std::string& text);

}  // namespace frekvia::support
