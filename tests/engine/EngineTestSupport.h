// Shared pieces of the engine tests: a notification recorder and a temporary folder.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CounterData.h"

namespace frekvia::testing {

class TRecordingNotify : public ICounterNotify {
 public:
  void SizeTextChanged(const std::string& text) override { SizeTexts.push_back(text); }
  void ProgressChanged(int percent) override { Progress.push_back(percent); }
  void RowProduced(int row, const TRow& content) override {
    RowOrder.push_back(row);
    Rows[row] = content;
  }
  void Beep() override { ++Beeps; }

  std::vector<std::string> SizeTexts;
  std::vector<int> Progress;
  std::vector<int> RowOrder;
  std::array<TRow, 256> Rows;
  int Beeps = 0;
};

// Runs an action at a chosen progress report, e.g. to change the file under the reader.
class THookedNotify : public TRecordingNotify {
 public:
  void ProgressChanged(int percent) override {
    TRecordingNotify::ProgressChanged(percent);
    if (OnProgress) OnProgress(Progress.size());
  }
  std::function<void(std::size_t)> OnProgress;
};

// A fresh folder for one test, removed afterwards.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  std::string Write(const std::string& name, const std::string& bytes) const;
  // Names of everything in the folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::filesystem::path dir_;
};

std::vector<std::uint8_t> ReadAll(const std::string& fileName);
std::vector<std::uint8_t> Bytes(const std::string& text);

}  // namespace frekvia::testing
