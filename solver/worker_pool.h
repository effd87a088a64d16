#pragma once

// A few threads that share out numbered pieces of one job and return when all are done. The
// calling thread works too, as worker 0.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tibo::solver {

class WorkerPool {
 public:
  // workers counts the calling thread; 0 means one per core.
  explicit WorkerPool(int workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int size() const { return static_cast<int>(threads_.size()) + 1; }

  // Runs piece(index, worker) for every index below count, each once; worker lies below size().
  // An exception from a piece is thrown here once all pieces have ended.
  void run(size_t count, const std::function<void(size_t index, int worker)>& piece);

 private:
  void work(int worker);
  void takePieces(int worker);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(size_t, int)>* piece_ = nullptr;
  size_t count_ = 0;
  size_t next_ = 0;
  size_t unfinished_ = 0;
  long generation_ = 0;
  bool stopping_ = false;
  std::exception_ptr failure_;
};

}  // namespace tibo::solver
