// A few threads for work too slow for the network threads: password hashing, reset codes. Work
// is queued per key (the client's address) and the threads serve the keys in turn, so one
// address's backlog does not hold up another address's request. Each key's queue is bounded,
// and so is the whole queue: when it is full, new work of a key with a shorter queue pushes out
// the newest work of the longest one, so a few busy keys cannot shut the others out. Work
// beyond the bounds is refused at once, for the caller to answer.
// The number of threads also caps how many hashes (19 MiB each) are in memory at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace fairo::server {

struct QueueLimits {
    std::size_t perKey = 0;
    std::size_t total = 0;
};

class TaskPool {
  public:
    enum class Admission { Queued, KeyFull, Full };
    // Told whether it runs (true) or was pushed out to make room (false), so that its caller
    // can answer either way.
    using Task = std::function<void(bool run)>;

    TaskPool(int threads, QueueLimits limits);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    Admission Post(const std::string& key, Task task);
    // Runs what is queued, then ends the threads.
    void Stop();

  private:
    void Run();

    QueueLimits limits_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::unordered_map<std::string, std::deque<Task>> queues_;
    std::deque<std::string> turns_;  // keys with queued work, next to be served first
    std::size_t queued_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace fairo::server
