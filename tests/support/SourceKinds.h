// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The kinds of input a pass reads, made from the same bytes for one test.
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "FileDescriptor.h"
#include "PassInput.h"

namespace frekvia::support {

enum class TSourceKind {
  File,         // by name
  Pipe,         // a pipe's descriptor, its writer on a thread of its own
  FileAsInput,  // a regular file's descriptor, as standard input redirected from it
};

const char* SourceKindName(TSourceKind kind);

// The file holds the bytes; the source reads them as its kind does.
class TSourceOfKind {
 public:
  TSourceOfKind(TSourceKind kind, const std::string& file);
  // A pipe's writer that the pass left waiting gets EPIPE and ends.
  ~TSourceOfKind();
  TSourceOfKind(const TSourceOfKind&) = delete;
  TSourceOfKind& operator=(const TSourceOfKind&) = delete;

  TEndpoint Endpoint() const { return endpoint_; }

 private:
  TEndpoint endpoint_;
  TFileDescriptor read_;
  std::thread writer_;
};

}  // namespace frekvia::support
