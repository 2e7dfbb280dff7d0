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

// Blocks in flight a worker: enough that none waits while the calling thread
// takes the blocks back in order, few enough to stay in the caches.
constexpr int SlotsPerWorker = 4;

}  // namespace

TParallelReads::TParallelReads(int fd, std::string name, std::int64_t size,
                               std::span<IParallelSink* const> sinks, int workers)
    : fd_(fd),
      name_(std::move(name)),
      size_(size),
      blocks_((size + BlockSize - 1) / BlockSize),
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
    // Fewer workers than asked: those started read every block.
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
    // Block k goes into slot k % slotCount_, free once the calling thread
    // is done with block k - slotCount_: it holds the last block it took
    // until it asks for the next.
    workToDo_.wait(lock, [this] {
      return over_ || (nextToRead_ < blocks_ && nextToRead_ < nextToTake_ + slotCount_ - 1);
    });
    if (over_) return;
    const std::int64_t block = nextToRead_++;
    lock.unlock();
    TSlot& slot = slots_[block % slotCount_];
    const std::int64_t offset = block * BlockSize;
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::int64_t>(BlockSize, size_ - offset));
    const TReadResult got = ReadFullAt(fd_, slot.Bytes, n, offset);
    slot.Length = got.Bytes;
    slot.Error = got.Bytes == n ? 0 : (got.Error != 0 ? got.Error : -1);
    if (slot.Error == 0) {
      for (const std::unique_ptr<IBlockPart>& part : parts) part->Take(offset, slot.Bytes, n);
    }
    lock.lock();
    slot.Done = true;
    if (block == nextToTake_) blockDone_.notify_one();
  }
}

std::span<std::uint8_t> TParallelReads::Next(const std::function<void()>& keepAlive) {
  std::unique_lock lock(mutex_);
  // The block handed out last is free again.
  if (nextToTake_ > 0) slots_[(nextToTake_ - 1) % slotCount_].Done = false;
  if (nextToTake_ == blocks_) return {};
  TSlot& slot = slots_[nextToTake_ % slotCount_];
  while (!blockDone_.wait_for(lock, std::chrono::milliseconds(50), [&] { return slot.Done; })) {
    lock.unlock();
    if (keepAlive) keepAlive();
    lock.lock();
  }
  ++nextToTake_;
  // Workers may now read into the slot before this one.
  workToDo_.notify_all();
  if (slot.Error > 0) ThrowStreamRead(slot.Error);
  if (slot.Error < 0) {
    const std::int64_t read =
        (nextToTake_ - 1) * BlockSize + static_cast<std::int64_t>(slot.Length);
    ThrowStreamRead(name_, EndedEarlyReason(name_, read, size_));
  }
  return {slot.Bytes, slot.Length};
}

void TParallelReads::Finish() {
  Stop();
  for (std::size_t s = 0; s < sinks_.size(); ++s) {
    for (TParts& parts : parts_) sinks_[s]->Merge(*parts[s]);
  }
}

}  // namespace frekvia
