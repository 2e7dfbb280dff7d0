// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SourceKinds.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "TempDir.h"

namespace frekvia::support {

// Gives the enumerator's own spelling, the form a test row's name can use; "?" for any value
// outside the three.
const char* SourceKindName(TSourceKind kind) {
  switch (kind) {
    case TSourceKind::File:
      return "File";
    case TSourceKind::Pipe:
      return "Pipe";
    case TSourceKind::FileAsInput:
      return "FileAsInput";
  }
  return "?";
}

TSourceOfKind::TSourceOfKind(TSourceKind kind, const std::string& file) {
  switch (kind) {
    case TSourceKind::File:
      endpoint_ = TEndpoint{file};
      break;
    case TSourceKind::FileAsInput:
      read_ = TFileDescriptor(open(file.c_str(), O_RDONLY | O_CLOEXEC));
      endpoint_ = TEndpoint{"-", read_.Get()};
      break;
    case TSourceKind::Pipe: {
      // A pass stopped early leaves the writer writing into a closed pipe.
      std::signal(SIGPIPE, SIG_IGN);
      int ends[2];
      // If pipe2 fails, the endpoint stays default-constructed and no writer thread is started.
      if (pipe2(ends, O_CLOEXEC) != 0) break;
      read_ = TFileDescriptor(ends[0]);
      endpoint_ = TEndpoint{"-", read_.Get()};
      // The file is read whole here, on the constructing thread; the thread then owns the write
      // end and closes it when done, which is what gives the reader its end of file.
      writer_ = std::thread([write = ends[1], bytes = ReadAll(file)] {
        const TFileDescriptor end(write);
        std::size_t done = 0;
        while (done < bytes.size()) {
          const ssize_t put = ::write(end.Get(), bytes.data() + done, bytes.size() - done);
          // Once the read end is closed, write fails with EPIPE instead of raising SIGPIPE,
          // ignored above, and the thread ends.
          if (put <= 0) break;
          done += static_cast<std::size_t>(put);
        }
      });
      break;
    }
  }
}

TSourceOfKind::~TSourceOfKind() {
  // Closing the read end comes before the join: it is what releases a writer blocked in write, so
  // joining first could wait forever.
  read_.Reset();
  if (writer_.joinable()) writer_.join();
}

}  // namespace frekvia::support
