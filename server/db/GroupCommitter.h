// The one writer of the event database. Requests hand it write jobs; its thread takes every job
// queued so far as one batch, runs each inside its own savepoint of a single transaction, commits
// once, and only then tells each job how it went. Many concurrent writes thus share one fsync,
// and no reply is sent before the write it acknowledges is durable.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "db/DatabaseSource.h"

namespace fairo::server {

struct WriteJob {
    // Runs on the writer thread inside the batch's transaction; throwing undoes only this job.
    std::function<void(Database&)> apply;
    // Runs on the writer thread once the batch is durable (null) or has failed (the error).
    std::function<void(std::exception_ptr)> done;
};

class GroupCommitter {
  public:
    explicit GroupCommitter(DatabaseSource source);
    ~GroupCommitter();
    GroupCommitter(const GroupCommitter&) = delete;
    GroupCommitter& operator=(const GroupCommitter&) = delete;

    void Submit(WriteJob job);
    // Commits what is queued, then ends the writer thread. Later jobs fail at once.
    void Stop();

  private:
    void Run();
    void CommitBatch(std::vector<WriteJob>& batch);

    DatabaseSource source_;
    std::unique_ptr<Database> db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<WriteJob> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace fairo::server
