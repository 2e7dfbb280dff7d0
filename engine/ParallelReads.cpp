// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ParallelReads.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "EngineError.h"
#include "FullIo.h"

namespace frekvia {
namespace {

// Pieces in flight a worker: enough that none waits while the calling
// thread takes the blocks back in order, few enough to stay in the caches.
constexpr int SlotsPerWorker = 4;

}  // namespace

TParallelReads::TParallelReads(int fd, std::string name, std::int64_t size,
                               std::span<IParallelSink* const> sinks, int workers)
    : fd_(fd),
      name_(std::move(name)),
      size_(size),
      pieces_((size + PieceSize - 1) / PieceSize),
      sinks_(sinks.begin(), sinks.end()),
      slots_(new TSlot[static_cast<std::size_t>(workers * SlotsPerWorker)]),
      slotCount_(workers * SlotsPerWorker) {
  parts_.resize(static_cast<std::size_t>(workers));
  for (TParts& parts : parts_) {
    for (IParallelSink* sink : sinks_) parts.push_back(sink->NewPart());
  }
  try {
    for (TParts& parts : parts_) workers_.emplace_back([this, &parts] { Work(parts); });
  } catch (const std::system_error&) {
    // Fewer workers than asked: those started read every piece.
    if (workers_.empty()) throw;
  }
}

TParallelReads::~TParallelReads() {
  Stop();
}

void TParallelReads::Stop() {
  {
    std::lock_guard lock(mutex_);
    over_ = true;
  }
  workToDo_.notify_all();
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

void TParallelReads::Work(TParts& parts) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Piece k goes into slot k % slotCount_, free once the calling thread
    // is done with piece k - slotCount_: it holds the piece it takes its
    // blocks from until it asks for the next.
    workToDo_.wait(lock, [this] {
      return over_ || (nextToRead_ < pieces_ && nextToRead_ < nextToTake_ + slotCount_ - 1);
    });
    if (over_) return;
    const std::int64_t piece = nextToRead_++;
    lock.unlock();
    TSlot& slot = slots_[piece % slotCount_];
    const std::int64_t offset = piece * PieceSize;
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::int64_t>(PieceSize, size_ - offset));
    const TReadResult got = ReadFullAt(fd_, slot.Bytes, n, offset);
    slot.Length = got.Bytes;
    slot.Error = got.Bytes == n ? 0 : (got.Error != 0 ? got.Error : -1);
    if (slot.Error == 0) {
      // Block by block, as the calling thread hands them to the ordered
      // sinks: what is summed across a seam there is not summed here too.
      for (std::size_t at = 0; at < n; at += BlockSize) {
        const std::size_t length = std::min<std::size_t>(BlockSize, n - at);
        for (const std::unique_ptr<IBlockPart>& part : parts) {
          part->Take(offset + static_cast<std::int64_t>(at), slot.Bytes + at, length);
        }
      }
    }
    lock.lock();
    slot.Done = true;
    if (piece == nextToTake_) pieceDone_.notify_one();
  }
}

TParallelReads::TSlot& TParallelReads::TakePiece(const std::function<void()>& keepAlive) {
  std::unique_lock lock(mutex_);
  // The piece taken last is free again.
  if (nextToTake_ > 0) slots_[(nextToTake_ - 1) % slotCount_].Done = false;
  TSlot& slot = slots_[nextToTake_ % slotCount_];
  while (!pieceDone_.wait_for(lock, std::chrono::milliseconds(50), [&] { return slot.Done; })) {
    lock.unlock();
    if (keepAlive) keepAlive();
    lock.lock();
  }
  ++nextToTake_;
  lock.unlock();
  // One more piece may be read now, into the slot before this one.
  workToDo_.notify_one();
  return slot;
}

std::span<std::uint8_t> TParallelReads::Next(const std::function<void()>& keepAlive) {
  const std::int64_t offset = taken_;
  if (offset == size_) return {};
  if (offset % PieceSize == 0) piece_ = &TakePiece(keepAlive);
  const std::size_t at = static_cast<std::size_t>(offset % PieceSize);
  const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(BlockSize, size_ - offset));
  // The blocks before a read that failed or came up short are passed on.
  if (at + n > piece_->Length) {
    if (piece_->Error > 0) ThrowStreamRead(piece_->Error);
    const std::int64_t read =
        offset - static_cast<std::int64_t>(at) + static_cast<std::int64_t>(piece_->Length);
    ThrowStreamRead(name_, EndedEarlyReason(name_, read, size_));
  }
  taken_ += static_cast<std::int64_t>(n);
  return {piece_->Bytes + at, n};
}

void TParallelReads::Finish() {
  Stop();
  for (std::size_t s = 0; s < sinks_.size(); ++s) {
    for (TParts& parts : parts_) sinks_[s]->Merge(*parts[s]);
  }
}

}  // namespace frekvia
