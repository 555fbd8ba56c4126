#include "db/GroupCommitter.h"

#include <utility>

namespace fairo::server {

GroupCommitter::GroupCommitter(DatabaseSource source)
    : source_(std::move(source)), db_(source_.Open()), thread_([this] { Run(); }) {}

GroupCommitter::~GroupCommitter() {
    Stop();
}

void GroupCommitter::Submit(WriteJob job) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    // Here the callback runs on the submitting thread, outside the lock; the caller must hold no
    // lock that the callback takes.
    job.done(std::make_exception_ptr(DatabaseError("the server is shutting down")));
}

void GroupCommitter::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_one();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

void GroupCommitter::Run() {
    std::vector<WriteJob> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping alone does not end the loop: jobs still queued are committed first.
            if (queue_.empty()) {
                return;
            }
            batch.swap(queue_);
        }
        CommitBatch(batch);
        batch.clear();
    }
}

void GroupCommitter::CommitBatch(std::vector<WriteJob>& batch) {
    std::vector<std::exception_ptr> outcomes(batch.size());
    std::exception_ptr batchError;
    try {
        // A savepoint per job costs a database server two round trips, as much as a job's own
        // statements, and jobs rarely fail: the batch runs without them, and again with them
        // only when a job throws, so that the failure stays that job's alone.
        if (!Apply(batch, outcomes, false)) {
            Apply(batch, outcomes, true);
        }
        db_->Run("COMMIT");
    } catch (...) {
        batchError = std::current_exception();
        try {
            db_->Execute("ROLLBACK");
        } catch (const DatabaseError&) {
            // No transaction was open, or the connection is lost (a PostgreSQL server that
            // restarted): the next batch gets a new one if it can be had.
            try {
                db_ = source_.Open();
            } catch (const DatabaseError&) {
                // Still unreachable: the next batch fails too, and tries again.
            }
        }
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        batch[i].done(batchError ? batchError : outcomes[i]);
    }
}

bool GroupCommitter::Apply(std::vector<WriteJob>& batch, std::vector<std::exception_ptr>& outcomes,
                           bool guarded) {
    // Prepared once and reused: these run for every job of every batch.
    db_->Run(db_->Dialect().beginWrite);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (!guarded) {
            try {
                batch[i].apply(*db_);
            } catch (...) {
                db_->Run("ROLLBACK");
                return false;
            }
            continue;
        }
        db_->Run("SAVEPOINT job");
        try {
            batch[i].apply(*db_);
            db_->Run("RELEASE job");
        } catch (...) {
            outcomes[i] = std::current_exception();
            db_->Run("ROLLBACK TO job");
            db_->Run("RELEASE job");
        }
    }
    return true;
}

}  // namespace fairo::server
