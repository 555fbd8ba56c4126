// The one writer of the event database. Requests hand it write jobs; its thread takes every job
// queued so far as one batch, runs them in a single transaction, commits once, and only then
// tells each job how it went. Many concurrent writes thus share one fsync, and no reply is sent
// before the write it acknowledges is durable.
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
    // May run more than once (when another job of its batch throws): only the last run's
    // writes are kept, so whatever it hands out must be set, not accumulated.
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
    // Runs the batch in a transaction left open for the commit. Unguarded, the first job that
    // throws rolls everything back and the answer is false; guarded, each job runs inside a
    // savepoint and its failure is kept in `outcomes`.
    bool Apply(std::vector<WriteJob>& batch, std::vector<std::exception_ptr>& outcomes,
               bool guarded);

    DatabaseSource source_;
    std::unique_ptr<Database> db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<WriteJob> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace fairo::server
