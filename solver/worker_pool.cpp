#include "solver/worker_pool.h"

#include <algorithm>
#include <exception>
#include <new>
#include <system_error>
#include <utility>

namespace tibo::solver {

WorkerPool::WorkerPool(int workers) {
  if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Where the system gives fewer threads (a memory limit), fewer work.
  try {
    for (int worker = 1; worker < workers; ++worker) {
      threads_.emplace_back([this, worker] { work(worker); });
    }
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
    // No room to keep one more: those made so far work, and are joined with the pool.
  }
}

WorkerPool::~WorkerPool() {
  {
    // Setting the flag under the lock keeps a worker from missing it between its test and its
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::takePieces(int worker) {
  std::unique_lock lock(mutex_);
  while (next_ < count_) {
    const size_t index = next_++;
    const auto* piece = piece_;
    // The lock is dropped while a piece runs, so pieces overlap.
    lock.unlock();
    try {
      (*piece)(index, worker);
    } catch (...) {
      lock.lock();
      // Only the first exception is kept; the other pieces still run.
      if (!failure_) failure_ = std::current_exception();
      lock.unlock();
    }
    lock.lock();
    if (--unfinished_ == 0) done_.notify_all();
  }
}

void WorkerPool::work(int worker) {
  long seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // The generation tells a new job from a stray wake-up.
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    takePieces(worker);
  }
}

void WorkerPool::run(size_t count, const std::function<void(size_t, int)>& piece) {
  if (count == 0) return;
  if (count == 1 || threads_.empty()) {
    for (size_t index = 0; index < count; ++index) piece(index, 0);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    piece_ = &piece;
    count_ = count;
    next_ = 0;
    unfinished_ = count;
    failure_ = nullptr;
    ++generation_;
  }
  wake_.notify_all();
  takePieces(0);
  std::unique_lock lock(mutex_);
  // Others may still be inside their last pieces, which use the caller's function.
  done_.wait(lock, [&] { return unfinished_ == 0; });
  piece_ = nullptr;
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

}  // namespace tibo::solver
