// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Translating a pass's blocks through a table into a destination: a file by
// name, replaced only once the new content is complete and on the disk, or a
// descriptor (standard output), written as the pass goes.
#pragma once

#include <memory>

#include "BlockSinks.h"
#include "FileDescriptor.h"
#include "PassInput.h"
#include "kernels/BlockTypes.h"

namespace frekvia {

class TReplacingFile;

class TTranslateSink : public IOrderedSink {
 public:
  // The cannot-create error for dest when it is the source's file, or a file
  // that cannot be replaced; nothing is written then.
  TTranslateSink(const TByteTable& table, const TEndpoint& dest, const TPassInput& source);
  ~TTranslateSink() override;

  bool Take(std::int64_t offset, std::uint8_t* block, std::size_t n, TPassWait& wait) override;
  bool Prepare(TPassWait& wait) override;
  void Commit() override;

 private:
  const TByteTable& table_;
  std::string destName_;
  int fd_ = -1;               // the destination descriptor, when it is one
  bool mayWait_ = false;      // a write can wait for ever
  bool nonBlocking_ = false;  // it returns at once instead, to be waited for then
  TFileDescriptor own_;
  std::unique_ptr<TReplacingFile> file_;
  std::int64_t writtenBack_ = 0;  // of file_, bytes handed to the disk early
};

}  // namespace frekvia
