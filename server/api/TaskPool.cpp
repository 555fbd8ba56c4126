/*
 * Runs tasks on a fixed set of threads, taking one task per key in turn. One mutex guards the
 * queues, and a key stands in turns_ exactly once while its queue holds work. Tasks are called
 * outside the lock, so they may post again.
 */
#include "api/TaskPool.h"

#include <algorithm>

namespace fairo::server {

TaskPool::TaskPool(int threads, QueueLimits limits) : limits_(limits) {
    for (int i = 0; i < threads; ++i) {
        threads_.emplace_back([this] { Run(); });
    }
}

TaskPool::~TaskPool() {
    Stop();
}

TaskPool::Admission TaskPool::Post(const std::string& key, Task task) {
    Task pushedOut;
    {
        std::lock_guard lock(mutex_);
        const auto own = queues_.find(key);
        const std::size_t queued = own == queues_.end() ? 0 : own->second.size();
        if (queued >= limits_.perKey) {
            return Admission::KeyFull;
        }
        if (queued_ >= limits_.total) {
            const auto longest = std::ranges::max_element(
                queues_, {}, [](const auto& entry) { return entry.second.size(); });
            // Only a queue at least two longer gives way, so keys do not take turns pushing out.
            if (longest == queues_.end() || longest->second.size() <= queued + 1) {
                return Admission::Full;
            }
            // The longest queue held at least two more tasks than this key's, so it is not left
            // empty and its place in turns_ stays valid.
            pushedOut = std::move(longest->second.back());
            longest->second.pop_back();
            --queued_;
        }
        auto& queue = queues_[key];
        if (queue.empty()) {
            turns_.push_back(key);
        }
        queue.push_back(std::move(task));
        ++queued_;
        wake_.notify_one();
    }
    if (pushedOut) {
        pushedOut(false);
    }
    return Admission::Queued;
}

// May be called again, as the destructor does, but not from a task: a thread cannot join itself.
void TaskPool::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void TaskPool::Run() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !turns_.empty(); });
            // Waking with no turns means stopping, so threads leave only once the queues are
            // drained.
            if (turns_.empty()) {
                return;
            }
            std::string key = std::move(turns_.front());
            turns_.pop_front();
            const auto queue = queues_.find(key);
            task = std::move(queue->second.front());
            queue->second.pop_front();
            --queued_;
            if (queue->second.empty()) {
                queues_.erase(queue);
            } else {
                // The key goes to the back before its task runs, so two tasks of one key can run
                // at the same time.
                turns_.push_back(std::move(key));
            }
        }
        task(true);
    }
}

}  // namespace fairo::server
