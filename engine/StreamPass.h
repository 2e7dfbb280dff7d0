// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Passes over streams of unknown length, such as standard input and output:
// read in whole blocks up to their end, their size being what was read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Counter.h"
#include "CounterData.h"

namespace frekvia {

// How far a pass has got: the bytes passed so far, and the whole size, or
// -1 while the input's length is unknown.
using TPassProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// One end of a translation: a file by name, or a descriptor that is already
// open (standard input or output), named in messages by Name.
struct TStreamEnd {
  std::string Name;
  int Fd = -1;  // below 0: the file Name
};

// Counts what fd gives up to its end into data.Counts, with data.FileSize as
// the bytes read; no refresh. A stop request is also looked at while the
// stream has nothing to give. Stopped, it leaves Counts and FileSize as they
// were.
TPassOutcome CountStream(TCounterData& data, int fd, const TPassOptions& options,
                         const TPassProgress& progress);

// Asked once the whole source has been passed, before a dest file is put in
// place; false stops the pass there. A stream's end may come from the same
// cause as a stop request that has not arrived yet: an interrupted pipeline.
using TPassConfirm = std::function<bool()>;

// Writes source through table to dest, each a file by name or a descriptor. A
// file named as dest is replaced as TCounter::TranslateFile replaces it; a
// descriptor is written as the pass goes. Either way the source is never
// written onto itself: that is the cannot-create error for dest. Stopped, a
// dest file is left as it was; a descriptor has what was written so far.
TPassOutcome TranslateStream(const TByteTable& table, const TStreamEnd& source,
                             const TStreamEnd& dest, const TPassOptions& options,
                             const TPassProgress& progress, const TPassConfirm& confirm = {});

}  // namespace frekvia
