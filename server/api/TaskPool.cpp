#include "api/TaskPool.h"

namespace fairo::server {

TaskPool::TaskPool(int threads, QueueLimits limits) : limits_(limits) {
    for (int i = 0; i < threads; ++i) {
        threads_.emplace_back([this] { Run(); });
    }
}

TaskPool::~TaskPool() {
    Stop();
}

TaskPool::Admission TaskPool::Post(const std::string& key, std::function<void()> task) {
    std::lock_guard lock(mutex_);
    if (queued_ >= limits_.total) {
        return Admission::Full;
    }
    auto& queue = queues_[key];
    if (queue.size() >= limits_.perKey) {
        return Admission::KeyFull;
    }
    if (queue.empty()) {
        turns_.push_back(key);
    }
    queue.push_back(std::move(task));
    ++queued_;
    wake_.notify_one();
    return Admission::Queued;
}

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
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !turns_.empty(); });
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
                turns_.push_back(std::move(key));
            }
        }
        task();
    }
}

}  // namespace fairo::server
