/*
 * Hands messages from the thread that receives them to the test that waits for them. One mutex
 * guards both the queue and the close code, and one condition variable announces changes to
 * either, so each waiter rechecks its own condition on waking. Expect, WaitFor and Quiet are built
 * on Next and therefore consume what they look at.
 */
#include "MessageInbox.h"

#include <gtest/gtest.h>

namespace fairo::server::test {

using nlohmann::json;
using namespace std::chrono_literals;

void MessageInbox::Push(json message) {
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(message));
    changed_.notify_all();
}

void MessageInbox::Closed(int code) {
    std::lock_guard lock(mutex_);
    closeCode_ = code;
    changed_.notify_all();
}

void MessageInbox::Reopen() {
    // Only the close code is cleared; messages still queued from the earlier connection stay
    // readable.
    std::lock_guard lock(mutex_);
    closeCode_.reset();
}

std::optional<json> MessageInbox::Next(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, wait, [&] { return !messages_.empty(); })) {
        return std::nullopt;
    }
    json message = std::move(messages_.front());
    messages_.pop_front();
    return message;
}

json MessageInbox::Expect(const std::string& type, std::chrono::milliseconds wait) {
    const auto message = Next(wait);
    EXPECT_TRUE(message) << "no " << type << " arrived";
    if (!message) {
        return json::object();
    }
    EXPECT_EQ(message->value("type", ""), type) << message->dump();
    return *message;
}

json MessageInbox::WaitFor(const std::string& type, std::chrono::milliseconds wait) {
    // The deadline is fixed once, so skipped messages use up the same wait. Once it has passed,
    // Next is called with zero and still returns what is already queued.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const auto message = Next(std::max(left, 0ms));
        if (!message) {
            ADD_FAILURE() << "no " << type << " arrived";
            return json::object();
        }
        if (message->value("type", "") == type) {
            return *message;
        }
    }
}

bool MessageInbox::Quiet(std::chrono::milliseconds wait) {
    const auto message = Next(wait);
    EXPECT_FALSE(message) << message->dump();
    return !message;
}

std::optional<int> MessageInbox::WaitClosed(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    // The result of the wait is not needed: after a timeout closeCode_ is still empty and is
    // returned so.
    changed_.wait_for(lock, wait, [&] { return closeCode_.has_value(); });
    return closeCode_;
}

}  // namespace fairo::server::test
